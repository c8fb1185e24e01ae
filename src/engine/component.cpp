#include "engine/component.hpp"

#include "engine/engine.hpp"
#include "engine/object.hpp"

namespace quillmoor::platform {

Engine& Component::engine() const {
  return object_->engine();
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  engine().scheduler().Invoke(*object_, std::move(name), delaySeconds, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call) {
  engine().scheduler().InvokeRepeating(*object_, std::move(name), delaySeconds, intervalSeconds,
                                       std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  engine().scheduler().CancelInvoke(*object_, name);
}

bool Component::IsInvoking(std::string_view name) const {
  return engine().scheduler().IsInvoking(*object_, name);
}

void Component::StartTask(std::string name, Task task) {
  engine().scheduler().StartTask(*object_, std::move(name), std::move(task));
}

void Component::StopTask(std::string_view name) {
  engine().scheduler().StopTask(*object_, name);
}

bool Component::IsTaskRunning(std::string_view name) const {
  return engine().scheduler().IsTaskRunning(*object_, name);
}

}  // namespace quillmoor::platform
