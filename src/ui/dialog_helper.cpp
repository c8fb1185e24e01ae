#include "ui/dialog_helper.hpp"

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/characters.hpp"
#include "game/player_data.hpp"
#include "localization/localization_manager.hpp"
#include "ui/player_interface.hpp"
#include "ui/type_writer.hpp"

namespace quillmoor {

using platform::Color;

namespace {

std::vector<DialogRequest>& Requests() {
  static std::vector<DialogRequest> requests;
  return requests;
}

void Record(DialogRequest request) {
  auto& requests = Requests();
  if (requests.size() == DialogHelper::kKeptRequests) requests.erase(requests.begin());
  requests.push_back(std::move(request));
}

// The portrait the player's panel shows: sprite 11 of a full character sheet, else sprite 1.
platform::Sprite PlayerPortrait() {
  const auto sheet =
      platform::Resources::LoadAllSprites("Characters/" + Characters::Current().spriteName);
  const std::size_t index = sheet.size() > 20 ? 11 : 1;
  return index < sheet.size() ? sheet[index] : platform::Sprite{};
}

}  // namespace

// What the player's face is in the box: the portrait of the interface the box belongs to, or,
// for a box standing alone, the current character's portrait picture.
platform::Sprite DialogHelper::PlayerFace() const {
  const platform::Object* holder = object().parent();
  if (const auto* ui = holder ? holder->GetComponent<PlayerInterface>() : nullptr) {
    return ui->GetCharacterSprite();
  }
  return PlayerPortrait();
}

namespace {

// Speakers are the components of doors and characters: the box holds them by a handle, so a
// speaker whose object is gone is never called back.
platform::Handle<ISpeaker> HandleTo(ISpeaker* speaker) {
  if (speaker == nullptr) return {};
  if (auto* component = dynamic_cast<platform::Component*>(speaker)) {
    return platform::Handle<ISpeaker>(speaker, component->object().token());
  }
  platform::Log::Error("A speaker that is no part of an object cannot be called back");
  return {};
}

// As wide as the parent less `size.x` (negative), `size.y` tall, hanging from the parent's top
// (edge 0) or standing on its bottom (edge 1).
void SpanWidth(platform::RectTransform& rect, float edge, platform::Vec2 position,
               platform::Vec2 size) {
  rect.anchorMin = {0, edge};
  rect.anchorMax = {1, edge};
  rect.pivot = {0, edge};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

}  // namespace

void DialogHelper::ShowRecordDialog(const platform::Sprite& face, const std::string& speakerName,
                                    const std::string& phrase1, const std::string& phrase2) {
  ShowDialog(face, speakerName, phrase1, phrase2, nullptr);
}

void DialogHelper::ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                              const std::string& phrase, ISpeaker* c) {
  ShowDialog(face, speakerName, std::string(), phrase, c);
}

void DialogHelper::ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                              const std::string& phrase1, const std::string& phrase2, ISpeaker* c) {
  Record({speakerName, phrase1, phrase2, face.valid(), c});
  DialogHelper* box = platform::Engine::HasCurrent()
                          ? platform::Engine::Current().FindFirst<DialogHelper>()
                          : nullptr;
  if (box == nullptr) {
    platform::Log::Error("No dialog box in this scene to say \"" + phrase2 + "\"");
    return;
  }
  box->Open(face, speakerName, phrase1, phrase2, c);
}

void DialogHelper::Open(const platform::Sprite& face, const std::string& speakerName,
                        const std::string& phrase1, const std::string& phrase2, ISpeaker* c) {
  caller = HandleTo(c);
  platform::Object* faceObject = object().child(kFaceChild);
  platform::Object* nameObject = object().child(kNameChild);
  platform::Object* textObject = object().child(kTextChild);
  auto* faceImage = faceObject ? faceObject->GetComponent<platform::UiImage>() : nullptr;
  auto* name = nameObject ? nameObject->GetComponent<platform::Label>() : nullptr;
  auto* writer = textObject ? textObject->GetComponent<TypeWriter>() : nullptr;
  if (faceImage == nullptr || name == nullptr || writer == nullptr) {
    platform::Log::Error("The dialog box " + object().name() +
                         " lacks its face, name or text; nothing is said");
    return;
  }
  faceImage->sprite = face.valid() ? face : PlayerFace();
  faceImage->enabled = faceImage->sprite.valid();  // no portrait: no white square
  speakerName_ = speakerName;
  phrase1_ = phrase1;
  phrase2_ = phrase2;
  name->text = NameText();
  if (platform::Object* mark = object().child(kContinueChild)) mark->SetActive(false);
  object().SetActive(true);
  writer->StartDisplay(PhraseText());
}

std::string DialogHelper::NameText() const {
  return LocalizationManager::Text(speakerName_);
}

std::string DialogHelper::PhraseText() const {
  const std::string said = "'" + LocalizationManager::Text(phrase2_) + "'";
  return phrase1_.empty() ? said : LocalizationManager::Text(phrase1_) + said;
}

void DialogHelper::OnLanguageChanged() {
  if (!object().activeSelf()) return;  // a hidden box says nothing; the next opening is new
  platform::Object* nameObject = object().child(kNameChild);
  platform::Object* textObject = object().child(kTextChild);
  if (auto* name = nameObject ? nameObject->GetComponent<platform::Label>() : nullptr) {
    name->text = NameText();
  }
  if (auto* writer = textObject ? textObject->GetComponent<TypeWriter>() : nullptr) {
    writer->ReplaceText(PhraseText());
  }
}

void DialogHelper::FixedUpdate() {
  platform::Object* textObject = object().child(kTextChild);
  platform::Object* mark = object().child(kContinueChild);
  auto* writer = textObject ? textObject->GetComponent<TypeWriter>() : nullptr;
  if (mark && writer && mark->activeSelf() != writer->orderToCompleteText) {
    mark->SetActive(writer->orderToCompleteText);
  }
}

bool DialogHelper::AtRest() const {
  const platform::Object* textObject = object().child(kTextChild);
  const platform::Object* mark = object().child(kContinueChild);
  const auto* writer = textObject ? textObject->GetComponent<TypeWriter>() : nullptr;
  return !mark || !writer || mark->activeSelf() == writer->orderToCompleteText;
}

void DialogHelper::Close() {
  platform::Object* textObject = object().child(kTextChild);
  auto* writer = textObject ? textObject->GetComponent<TypeWriter>() : nullptr;
  if (writer != nullptr && !writer->orderToCompleteText) {
    writer->FinishText();
    return;
  }
  object().SetActive(false);
  // The caller may open the box again at once, with its next phrase.
  if (ISpeaker* speaker = caller.get()) speaker->ContinueDialog();
}

const std::vector<DialogRequest>& DialogHelper::lastRequests() {
  return Requests();
}

void DialogHelper::ClearRequests() {
  Requests().clear();
}

// Sideways, the face stands left of the name and text; upright, where the box is narrow, the
// text runs under the face and name across the whole box.
void ArrangeDialogBox(platform::Object& box, bool portrait, platform::Vec2 keepFree) {
  auto* rect = box.GetComponent<platform::RectTransform>();
  auto* face = box.child(DialogHelper::kFaceChild);
  auto* name = box.child(DialogHelper::kNameChild);
  auto* text = box.child(DialogHelper::kTextChild);
  if (!rect || !face || !name || !text) return;
  auto place = [](platform::Object& o) { return o.GetComponent<platform::RectTransform>(); };
  if (portrait) {
    SpanWidth(*rect, 1.0f, {16, -(keepFree.y + 12)}, {-32, 340});
    place(*face)->Place({0, 0}, {0, 0}, {16, 16}, {120, 120});
    SpanWidth(*place(*name), 0.0f, {152, 16}, {-168, 52});
    SpanWidth(*place(*text), 0.0f, {20, 146}, {-40, 180});
  } else {
    SpanWidth(*rect, 1.0f, {24, -16}, {-48 - keepFree.x, 230});
    place(*face)->Place({0, 0.5f}, {0, 0.5f}, {24, 0}, {190, 190});
    SpanWidth(*place(*name), 0.0f, {240, 14}, {-264, 46});
    SpanWidth(*place(*text), 0.0f, {240, 64}, {-264, 150});
  }
}

DialogHelper& BuildDialogBox(platform::Object& parent, platform::Vec2 keepFree) {
  platform::Object& box = parent.AddChild("Dialog");
  box.SetActive(false);
  box.AddComponent<platform::RectTransform>();
  box.AddComponent<platform::UiImage>().color = Color{0.10f, 0.08f, 0.14f, 0.92f};
  auto& helper = box.AddComponent<DialogHelper>();
  box.AddComponent<platform::Button>().onClick = [handle = box.HandleTo(&helper)] {
    if (DialogHelper* dialog = handle.get()) dialog->Close();
  };

  platform::Object& face = box.AddChild("Face");
  face.AddComponent<platform::RectTransform>();
  face.AddComponent<platform::UiImage>().enabled = false;

  platform::Object& name = box.AddChild("Name");
  name.AddComponent<platform::RectTransform>();
  auto& nameLabel = name.AddComponent<platform::Label>();
  nameLabel.fontSize = 34;
  nameLabel.align = platform::TextAlign::Left;
  nameLabel.color = Color{0.96f, 0.80f, 0.42f, 1.0f};

  platform::Object& text = box.AddChild("Text");
  text.AddComponent<platform::RectTransform>();
  auto& textLabel = text.AddComponent<platform::Label>();
  textLabel.fontSize = 30;
  textLabel.align = platform::TextAlign::Left;
  textLabel.color = Color{0.98f, 0.94f, 0.86f, 1.0f};
  text.AddComponent<TypeWriter>();

  // A small pointer down in the corner: the text is all there, a tap goes on.
  platform::Object& mark = box.AddChild("Continue");
  mark.AddComponent<platform::RectTransform>().Place({1, 1}, {1, 1}, {-16, -10}, {44, 40});
  auto& markLabel = mark.AddComponent<platform::Label>();
  markLabel.text = "\u25BC";
  markLabel.fontSize = 30;
  markLabel.color = Color{0.96f, 0.80f, 0.42f, 1.0f};
  mark.SetActive(false);

  // Placed for the screen now, and again whenever it turns.
  platform::OrientationLayout::AddTo(box, [keepFree](platform::Object& o, bool portrait) {
    ArrangeDialogBox(o, portrait, keepFree);
  });
  return helper;
}

}  // namespace quillmoor
