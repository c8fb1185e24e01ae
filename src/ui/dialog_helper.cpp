#include "ui/dialog_helper.hpp"

namespace quillmoor {

namespace {

std::vector<DialogRequest>& Requests() {
  static std::vector<DialogRequest> requests;
  return requests;
}

}  // namespace

void DialogHelper::ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                              const std::string& phrase, ISpeaker* c) {
  ShowDialog(face, speakerName, std::string(), phrase, c);
}

void DialogHelper::ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                              const std::string& phrase1, const std::string& phrase2, ISpeaker* c) {
  Requests().push_back({speakerName, phrase1, phrase2, face.valid(), c});
}

const std::vector<DialogRequest>& DialogHelper::lastRequests() {
  return Requests();
}

void DialogHelper::ClearRequests() {
  Requests().clear();
}

}  // namespace quillmoor
