#include "game/player_data.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "base/utf16.hpp"
#include "base/utf8.hpp"
#include "engine/image.hpp"
#include "engine/resources.hpp"
#include "game/characters.hpp"
#include "game/level_id.hpp"
#include "services/sound_manager.hpp"

namespace quillmoor {

namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The text after its first `units` 16-bit units.
std::string DropUnits(const std::string& text, std::size_t units) {
  const std::u16string wide = platform::Utf16::FromUtf8(text);
  return platform::Utf16::ToUtf8(std::u16string_view(wide).substr(std::min(units, wide.size())));
}

// Counts wrap at the 32-bit limit instead of overflowing: a save file may bring any value.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Sprite `index` of a sheet, or no sprite when the sheet is missing or shorter.
platform::Sprite SpriteOf(const std::string& resourcePath, std::size_t index) {
  std::vector<platform::Sprite> sprites = platform::Resources::LoadAllSprites(resourcePath);
  if (index < sprites.size()) return std::move(sprites[index]);
  return platform::Sprite{};
}

void ShowFound(const platform::Sprite& face, const std::string& speakerName,
               const std::string& phrase1, const std::string& phrase2) {
  if (PlayerData::showDialog) PlayerData::showDialog(face, speakerName, phrase1, phrase2);
}

// The white space that trimming removes: ASCII spaces and controls and the Unicode space
// separators, so a requirement typed with a no-break space still counts as blank.
bool IsWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

// The row index an "unlock_character" code names: its last character, a digit counted from 1.
// A code that does not end in a digit names no row.
std::optional<std::int32_t> UnlockedIndex(const std::string& actionCode) {
  char last = actionCode.back();
  if (last < '0' || last > '9') return std::nullopt;
  return (last - '0') - 1;
}

}  // namespace

void PlayerData::AddObject(const std::string& actionCode) {
  if (Contains(actionCode, "unlock_character")) {
    std::optional<std::int32_t> index = UnlockedIndex(actionCode);
    const auto& table = Characters::List();
    // Row 0 is always playable, so "unlock_character1" unlocks nothing.
    if (index && *index >= 1 && static_cast<std::size_t>(*index) < unlockedCharacters.size() &&
        static_cast<std::size_t>(*index) < table.size()) {
      const CharacterInfo& row = table[static_cast<std::size_t>(*index)];
      unlockedCharacters[static_cast<std::size_t>(*index)] = true;
      if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayCompanionJoins();
      // The twelfth sprite of a character's sheet is its face.
      ShowFound(SpriteOf("Characters/" + row.spriteName, 11), row.localeKey + "_name",
                "_unlocked_new_character", row.localeKey + "_desc");
    }
  }
  if (Contains(actionCode, "collectible")) {
    std::int32_t& count = collectibles[actionCode];
    count = WrappingAdd(count, 1);
    Achievements::AddOneCollectible();
    ShowFound(SpriteOf("Items/" + actionCode, 0), actionCode + "_name", "_found_collectible",
              actionCode + "_desc");
    return;  // collectibles are counted, not held as codes
  }
  if (!actionCode.empty()) actionCodes.push_back(actionCode);
}

bool PlayerData::HasObject(const std::string& actionCode) const {
  return std::find(actionCodes.begin(), actionCodes.end(), actionCode) != actionCodes.end();
}

void PlayerData::RemoveObject(const std::string& actionCode) {
  auto it = std::find(actionCodes.begin(), actionCodes.end(), actionCode);
  if (it != actionCodes.end()) actionCodes.erase(it);
}

void PlayerData::UseObject(const std::string& actionCode) {
  RemoveObject(actionCode);
}

std::vector<std::string> PlayerData::Inventory() const {
  std::vector<std::string> shown;
  for (const std::string& code : actionCodes) {
    if (Contains(code, "NOT") || Contains(code, "COMPLETE")) continue;
    if (HasObject("COMPLETE" + code)) continue;
    shown.push_back(code);
  }
  return shown;
}

bool PlayerData::Test(const std::vector<std::string>& requirements) const {
  // One requirement without its negation: a price in coins, or a code held.
  const auto holds = [this](const std::string& req) {
    if (const std::optional<std::int32_t> coins = CoinsAsked(req)) return currentMoney >= *coins;
    return HasObject(req);
  };
  for (const std::string& req : requirements) {
    // "NOT" anywhere marks a negation; it is written as a prefix, so the first three characters
    // are what gets dropped: three 16-bit units, as every length the game counts.
    bool passes = Contains(req, "NOT") ? !holds(DropUnits(req, 3)) : holds(req);
    if (!passes) return false;
  }
  return true;
}

namespace {

// The number that `text` holds from `from` to its end: decimal digits only, at most nine of
// them, so it always fits.
std::optional<std::int32_t> CountAt(const std::string& text, std::size_t from) {
  constexpr std::size_t kMostDigits = 9;
  if (from >= text.size() || text.size() - from > kMostDigits) return std::nullopt;
  std::int32_t n = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

}  // namespace

std::optional<std::int32_t> PlayerData::CoinsAsked(const std::string& req) {
  constexpr std::string_view kPrefix = "COINS";
  if (!req.starts_with(kPrefix)) return std::nullopt;
  return CountAt(req, kPrefix.size());
}

std::optional<PlayerData::Purchase> PlayerData::PaidCode(const std::string& code) {
  constexpr std::string_view kPrefix = "PAY";
  if (!code.starts_with(kPrefix)) return std::nullopt;
  const std::size_t colon = code.find(':');
  if (colon == std::string::npos || colon + 1 >= code.size()) return std::nullopt;
  const std::optional<std::int32_t> price = CountAt(code.substr(0, colon), kPrefix.size());
  if (!price) return std::nullopt;
  return Purchase{*price, code.substr(colon + 1)};
}

bool PlayerData::SpendMoney(std::int32_t coins) {
  if (coins < 0 || currentMoney < coins) return false;
  currentMoney -= coins;
  return true;
}

bool PlayerData::IsBlank(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!IsWhiteSpace(platform::Utf8::Decode(text, i))) return false;
  }
  return true;
}

bool PlayerData::Test(const std::string& req) const {
  if (IsBlank(req)) return true;
  return Test(std::vector<std::string>{req});
}

std::vector<std::string> PlayerData::GetAmmoTypes() {
  const auto& table = Characters::List();
  std::vector<std::string> types;
  for (std::size_t i = 0; i < unlockedCharacters.size() && i < table.size(); ++i) {
    const std::string& id = table[i].rangeAttackID;
    if (!unlockedCharacters[i] || id.empty()) continue;
    AddAmmo(id, 0);
    types.push_back(id);
  }
  return types;
}

float PlayerData::FullLife() const {
  return static_cast<float>(std::max(maxLife, std::int32_t{1}));
}

void PlayerData::AddMoney(std::int32_t coins) {
  currentMoney = SaturatingAdd(currentMoney, coins);
}

void PlayerData::AddPotions(std::int32_t potions) {
  currentPotions = SaturatingAdd(currentPotions, potions);
}

void PlayerData::AddAmmo(const std::string& ammoType, std::int32_t nb) {
  std::int32_t& count = ammo[ammoType];
  count = WrappingAdd(count, nb);
  if (count > maxAmmo) count = maxAmmo;
}

bool PlayerData::HasAmmo(const std::string& ammoType) const {
  auto it = ammo.find(ammoType);
  return it != ammo.end() && it->second > 0;
}

void PlayerData::UseAmmo(const std::string& ammoType) {
  // Callers check HasAmmo first; an unknown type is left alone rather than created at -1.
  auto it = ammo.find(ammoType);
  if (it != ammo.end()) it->second = WrappingAdd(it->second, -1);
}

Quest* PlayerData::GetQuest(const std::string& key) {
  return const_cast<Quest*>(std::as_const(*this).GetQuest(key));
}

const Quest* PlayerData::GetQuest(const std::string& key) const {
  auto it = std::find_if(quests.begin(), quests.end(),
                         [&](const Quest& quest) { return quest.questID == key; });
  return it == quests.end() ? nullptr : &*it;
}

std::string PlayerData::CurrentLevelID() const {
  return LevelID(currentWorld, currentLevel);
}

LevelMemory& PlayerData::CurrentLevelMemory() {
  const std::string id = CurrentLevelID();
  if (auto it = visitedLevels.find(id); it != visitedLevels.end()) return it->second;
  LevelMemory& memory = visitedLevels[id];
  Achievements::AddOneLevelExplored();
  return memory;
}

}  // namespace quillmoor
