/*
 * Keeps the live key-to-text table, fills it from one language file and answers lookups. A load
 * flattens the file's groups into a single map, so a key must be unique across the whole file, not
 * just within its group. The static lookups go through `instance`, which Awake claims and
 * OnDestroy releases, and have a fallback for when no table is alive. Loading notifies no
 * follower; texts already on screen change only when RefreshShownTexts is called afterwards.
 */
#include "localization/localization_manager.hpp"

#include <system_error>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/singleton.hpp"
#include "localization/localization_data.hpp"
#include "localization/localized_text.hpp"

namespace quillmoor {

using platform::Log;

platform::Handle<LocalizationManager> LocalizationManager::instance;

void LocalizationManager::Awake() {
  platform::ClaimSingleton(instance, *this);
}

void LocalizationManager::OnDestroy() {
  platform::ReleaseSingleton(instance, *this);
}

// The whole file, or nothing when it is missing, is no regular file or is too large to be a
// language file; `fault` then says why. (On Android the assets lie inside the package; the
// platform's file layer reads them there.)
std::optional<std::string> LocalizationManager::ReadFile(const std::string& path,
                                                         std::string& fault) const {
  return platform::Files::ReadAllText(path, LocalizationData::kMaxFileBytes, fault);
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  requestedFile = fileName;
  ++revision;
  // Replaces the old table with an empty one before the file is read, so texts of the previous
  // language never remain beside the new ones, even when the load fails.
  auto& table = localizedText.emplace();
  const std::string path = platform::Files::AssetPath(fileName);
  std::string fault;
  // A failed read and an empty file both become empty content; `fault` tells them apart in the log
  // line.
  const std::string content = ReadFile(path, fault).value_or("");
  if (content.empty()) {
    Log::Error("Cannot find file!");
    Log::Error(
        "Language file " + path + " is " +
        (fault.empty() || fault == "missing" ? "missing or empty" : "unreadable (" + fault + ")") +
        ": texts show as their keys");
    isReady = true;
    return;
  }
  std::string error;
  const auto data = LocalizationData::Parse(content, error);
  if (!data) {
    Log::Error("Language file " + path + " is not a language file: " + error);
    return;
  }
  for (const auto& group : data->groups) {
    for (const auto& item : group.items) {
      // emplace does not overwrite: a key found in two groups keeps its first text, and the failed
      // insertion ends the load.
      if (!table.emplace(item.key, item.value).second) {
        Log::Error("Language file " + path + ": the key \"" + item.key +
                   "\" comes a second time, in group \"" + group.keyGroup +
                   "\"; the texts after it are not loaded");
        return;
      }
    }
  }
  Log::Info("Data loaded, dictionary contains: " + std::to_string(table.size()) + " entries");
  isReady = true;
}

void LocalizationManager::RefreshShownTexts() {
  if (!platform::Engine::HasCurrent()) return;
  platform::Engine& engine = platform::Engine::Current();
  // Gathered first: what a follower does (a list filled anew) may add or drop objects.
  std::vector<platform::Handle<TextsFollower>> labels;
  std::vector<platform::Handle<TextsFollower>> others;
  // A lambda cannot name itself, so it receives itself as `self` in order to walk down the
  // children.
  const auto gather = [&](const auto& self, platform::Object& o) -> void {
    // Leaves out the whole subtree of an object that is being destroyed.
    if (o.destroying()) return;
    for (const auto& component : o.components()) {
      if (auto* follower = dynamic_cast<TextsFollower*>(component.get())) {
        auto& into = dynamic_cast<LocalizedText*>(component.get()) ? labels : others;
        into.emplace_back(follower, o.token());
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  gather(gather, engine.SceneRoot());
  gather(gather, engine.PersistentRoot());
  for (const auto* list : {&labels, &others}) {
    for (const auto& follower : *list) {
      // A follower called earlier may have removed this one's object, so the handle is checked
      // right before the call.
      if (TextsFollower* f = follower.get()) f->OnLanguageChanged();
    }
  }
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
  if (localizedText) {
    if (auto found = localizedText->find(key); found != localizedText->end()) return found->second;
  }
  return missingTextString + key;
}

std::string LocalizationManager::Text(const std::string& key) {
  if (const auto* table = instance.get()) return table->GetLocalizedValue(key);
  // Without an instance there is no missingTextString to read, so its default is written out:
  // "_level" gives "NF : _level".
  return "NF : " + key;
}

bool LocalizationManager::HasText(const std::string& key) {
  const auto* table = instance.get();
  return table && table->localizedText && table->localizedText->contains(key);
}

std::string LocalizationManager::ColonSeparator() {
  const auto* table = instance.get();
  // Goes by the file last asked for, whether or not it loaded.
  return table && table->requestedFile == kFrenchFile ? "\u00A0: " : " : ";
}

}  // namespace quillmoor
