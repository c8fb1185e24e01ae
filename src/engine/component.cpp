/*
 * Passes a component's timed calls and tasks on to the context's shared scheduler, under the
 * object the component belongs to. Nothing is kept here, and both the object and context pointers
 * must be set first, so none of these methods may be called from a constructor or on a detached
 * copy.
 */
#include "engine/component.hpp"

#include "engine/engine_context.hpp"
#include "engine/timed_calls.hpp"

namespace quillmoor::platform {

Engine& Component::engine() const {
  return context_->engine();
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  context_->timedCalls().Invoke(*object_, std::move(name), delaySeconds, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call) {
  context_->timedCalls().InvokeRepeating(*object_, std::move(name), delaySeconds, intervalSeconds,
                                         std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  // Only the object and the name are passed, so components on one object share their names: one
  // can cancel a call that another asked for.
  context_->timedCalls().CancelInvoke(*object_, name);
}

bool Component::IsInvoking(std::string_view name) const {
  return context_->timedCalls().IsInvoking(*object_, name);
}

void Component::StartTask(std::string name, Task task) {
  context_->timedCalls().StartTask(*object_, std::move(name), std::move(task));
}

void Component::StopTask(std::string_view name) {
  context_->timedCalls().StopTask(*object_, name);
}

bool Component::IsTaskRunning(std::string_view name) const {
  return context_->timedCalls().IsTaskRunning(*object_, name);
}

}  // namespace quillmoor::platform
