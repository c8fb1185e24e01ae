#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

// A part of the game that shows texts of the table and shows them anew when the table changes
// language: the labels of fixed keys, the dialog box, what the panels fill in from the record.
class TextsFollower {
 public:
  virtual void OnLanguageChanged() = 0;

 protected:
  TextsFollower() = default;
  TextsFollower(const TextsFollower&) = default;
  TextsFollower& operator=(const TextsFollower&) = default;
  ~TextsFollower() = default;
};

// The localized text table: turns the keys that the code, the level files and the character
// table name into texts of the device's language. Read once at start-up from one language file
// ("localization_en.json" or "localization_fr.json" in the assets folder). A singleton kept
// across scene loads: the first one created becomes `instance`; later ones destroy their object.
class LocalizationManager : public platform::ComponentOf<LocalizationManager> {
 public:
  static platform::Handle<LocalizationManager> instance;  // the live table; empty until created

  // Key to text; absent until the first load. Keys compare exactly.
  std::optional<std::unordered_map<std::string, std::string>> localizedText;
  bool isReady = false;  // a load has finished (a missing file counts; a broken one does not)
  std::string missingTextString = "NF : ";  // what a key the table lacks shows, before the key
  std::string requestedFile;                // the language file last asked for

  void Awake() override;  // the singleton rule
  void OnDestroy() override;

  // Rebuilds the table from a file of the assets folder, logging the outcome. A missing or empty
  // file leaves the table empty and ready; a broken document leaves it empty and not ready; a key
  // found twice stops the load there, keeping the texts read before it, not ready.
  void LoadLocalizedText(const std::string& fileName);
  // The text of `key`; "NF : " followed by the key when the table lacks it.
  std::string GetLocalizedValue(const std::string& key) const;
  bool GetIsReady() const { return isReady; }
  // After a load in another language: every text follower of the scene and of the kept objects,
  // shown or hidden, shows its texts anew; the labels of fixed keys first, so that what code
  // writes over them (a sign-in caption) comes last.
  void RefreshShownTexts();
  std::uint64_t revision = 0;  // counts the loads: what follows the table can tell a new one

  // The live table's text of `key`; "NF : " + key when there is no table at all.
  static std::string Text(const std::string& key);
  // Whether the live table holds `key`: what a text the game may do without (a level's tip)
  // is asked first.
  static bool HasText(const std::string& key);
  // What stands between a caption and its value, as in "Level : 4". French sets a no-break
  // space before its colon, so that a line never breaks between the word and the colon.
  static std::string ColonSeparator();
  static constexpr const char* kFrenchFile = "localization_fr.json";

 private:
  std::optional<std::string> ReadFile(const std::string& path, std::string& fault) const;
};

}  // namespace quillmoor
