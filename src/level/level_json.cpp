// Maps level-file JSON onto the level records. The only file of the level code that sees the
// JSON library, which is slow to compile.

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "level/level_definition.hpp"

namespace quillmoor {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 16;           // the format nests five levels deep
constexpr std::size_t kMaxFaults = 50;  // enough to fix a file by; the rest only repeats

// Where a value sits in the file, as "doors[2].open". Written out only for a fault: building it
// for every value read would cost more than the reading.
struct Path {
  const Path* parent = nullptr;
  const char* key = nullptr;  // a member of an object, or null for an element of an array
  std::size_t index = 0;

  std::string Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key) return text.empty() ? key : text + "." + key;
    return text + "[" + std::to_string(index) + "]";
  }
};

// Reads JSON values into record fields, one overload per field type. A value of the wrong type
// is a fault: it is noted with the key that holds it, the field keeps its default and reading
// goes on, so one pass names every fault of a file.
class LevelReader {
 public:
  std::vector<std::string> faults;

  void Read(const json& v, LevelDefinition& out);

 private:
  void Fault(const json& v, const Path& path, std::string_view expected) {
    if (faults.size() >= kMaxFaults) return;
    faults.push_back(path.Text() + ": should be " + std::string(expected) + ", found " +
                     Describe(v));
  }
  static std::string Describe(const json& v) {
    if (v.is_number() || v.is_boolean() || v.is_null()) return v.dump();
    if (v.is_string()) return "a text";
    return v.is_array() ? "an array" : "an object";
  }

  // obj[key] into `out` when present; a missing key leaves the default.
  template <class T>
  void Member(const json& obj, const Path& path, const char* key, T& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    Read(*it, Path{path.key || path.parent ? &path : nullptr, key}, out);
  }
  bool IsObject(const json& v, const Path& path) {
    if (v.is_object()) return true;
    Fault(v, path, "an object");
    return false;
  }

  void Read(const json& v, const Path& path, bool& out);
  void Read(const json& v, const Path& path, std::int32_t& out);
  void Read(const json& v, const Path& path, float& out);
  void Read(const json& v, const Path& path, std::string& out);
  void Read(const json& v, const Path& path, CharacterPowers& out);
  void Read(const json& v, const Path& path, TilePlot& out);
  void Read(const json& v, const Path& path, InteractibleDefinition& out);
  void Read(const json& v, const Path& path, DoorDefinition& out);
  void Read(const json& v, const Path& path, MonsterDefinition& out);
  void Read(const json& v, const Path& path, NonPlayerCharacterDefinition& out);
  void ReadMovable(const json& v, const Path& path, MovableDefinition& out);
  void ReadInteractible(const json& v, const Path& path, InteractibleDefinition& out);
  template <class T>
  void Read(const json& v, const Path& path, std::vector<T>& out);
};

void LevelReader::Read(const json& v, const Path& path, bool& out) {
  if (!v.is_boolean()) return Fault(v, path, "a boolean");
  out = v.get<bool>();
}

void LevelReader::Read(const json& v, const Path& path, std::int32_t& out) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= kMax
                    : v.is_number_integer()
                        ? v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax
                        : false;
  if (!fits) return Fault(v, path, "a 32-bit integer");
  out = static_cast<std::int32_t>(v.get<std::int64_t>());
}

void LevelReader::Read(const json& v, const Path& path, float& out) {
  if (!v.is_number()) return Fault(v, path, "a number");
  const double number = v.get<double>();
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    return Fault(v, path, "a 32-bit float");
  }
  out = static_cast<float>(number);
}

void LevelReader::Read(const json& v, const Path& path, std::string& out) {
  if (!v.is_string()) return Fault(v, path, "a text");
  out = v.get<std::string>();
}

void LevelReader::Read(const json& v, const Path& path, CharacterPowers& out) {
  std::int32_t value = -1;
  if (v.is_number_integer()) Read(v, path, value);
  constexpr auto kLast = static_cast<std::int32_t>(CharacterPowers::None);
  if (value < 0 || value > kLast) return Fault(v, path, "a power number from 0 to 10");
  out = static_cast<CharacterPowers>(value);
}

void LevelReader::Read(const json& v, const Path& path, TilePlot& out) {
  if (!IsObject(v, path)) return;
  Member(v, path, "x", out.x);
  Member(v, path, "y", out.y);
  Member(v, path, "type", out.type);
}

void LevelReader::ReadInteractible(const json& v, const Path& path, InteractibleDefinition& out) {
  Member(v, path, "actionCode", out.actionCode);
  Member(v, path, "position", out.position);
  Member(v, path, "objectID", out.objectID);
  Member(v, path, "disappearAfterInteraction", out.disappearAfterInteraction);
  Member(v, path, "isBreakable", out.isBreakable);
  Member(v, path, "isInteractible", out.isInteractible);
  Member(v, path, "contentID", out.contentID);
  Member(v, path, "SecsPerFrame", out.SecsPerFrame);
  Member(v, path, "isMultiple", out.isMultiple);
  Member(v, path, "isHidden", out.isHidden);
  Member(v, path, "specialAbilityRequired", out.specialAbilityRequired);
}

void LevelReader::Read(const json& v, const Path& path, InteractibleDefinition& out) {
  if (IsObject(v, path)) ReadInteractible(v, path, out);
}

void LevelReader::Read(const json& v, const Path& path, DoorDefinition& out) {
  if (!IsObject(v, path)) return;
  ReadInteractible(v, path, out);
  Member(v, path, "requirements", out.requirements);
  Member(v, path, "phrases", out.phrases);
  Member(v, path, "open", out.open);
  Member(v, path, "nextSceneID", out.nextSceneID);
  Member(v, path, "fromSceneID", out.fromSceneID);
  Member(v, path, "doorName", out.doorName);
}

void LevelReader::ReadMovable(const json& v, const Path& path, MovableDefinition& out) {
  Member(v, path, "characterID", out.characterID);
  Member(v, path, "characterType", out.characterType);
  Member(v, path, "pathToFollow", out.pathToFollow);
  Member(v, path, "movementSpeed", out.movementSpeed);
}

void LevelReader::Read(const json& v, const Path& path, MonsterDefinition& out) {
  if (!IsObject(v, path)) return;
  ReadMovable(v, path, out);
  Member(v, path, "detectOnlyForward", out.detectOnlyForward);
  Member(v, path, "detectionDistance", out.detectionDistance);
  Member(v, path, "detectionVisible", out.detectionVisible);
  Member(v, path, "attackSpeed", out.attackSpeed);
  Member(v, path, "shootFromDistance", out.shootFromDistance);
  Member(v, path, "attackID", out.attackID);
  Member(v, path, "actionCode", out.actionCode);
  Member(v, path, "life", out.life);
  Member(v, path, "attackForce", out.attackForce);
}

void LevelReader::Read(const json& v, const Path& path, NonPlayerCharacterDefinition& out) {
  if (!IsObject(v, path)) return;
  ReadMovable(v, path, out);
  Member(v, path, "phrases", out.phrases);
  Member(v, path, "npcName", out.npcName);
  Member(v, path, "requirements", out.requirements);
  Member(v, path, "actionCodes", out.actionCodes);
  Member(v, path, "isHidden", out.isHidden);
}

template <class T>
void LevelReader::Read(const json& v, const Path& path, std::vector<T>& out) {
  if (!v.is_array()) return Fault(v, path, "an array");
  out.clear();
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    T element{};
    Read(v[i], Path{&path, nullptr, i}, element);
    out.push_back(std::move(element));
  }
}

void LevelReader::Read(const json& v, LevelDefinition& out) {
  if (!v.is_object()) {
    faults.push_back("should be a JSON object, found " + Describe(v));
    return;
  }
  const Path root;
  Member(v, root, "tiles", out.tiles);
  Member(v, root, "decors", out.decors);
  Member(v, root, "obstacles", out.obstacles);
  Member(v, root, "backgroundMin", out.backgroundMin);
  Member(v, root, "backgroundMax", out.backgroundMax);
  Member(v, root, "items", out.items);
  Member(v, root, "doors", out.doors);
  Member(v, root, "monsters", out.monsters);
  Member(v, root, "npcs", out.npcs);
}

// How deeply the text nests arrays and objects, strings skipped. A scan of its own: the JSON
// library's parser with a callback takes time quadratic in the length of a long array.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<LevelDefinition> LevelDefinition::FromJson(const std::string& text,
                                                         std::vector<std::string>& faults) {
  faults.clear();
  if (NestingDepth(text) > kMaxDepth) {
    faults.push_back("nested more than 16 levels deep");
    return std::nullopt;
  }
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {
    faults.push_back(std::string("not valid JSON (") + e.what() + ")");
    return std::nullopt;
  }
  LevelReader reader;
  LevelDefinition definition;
  reader.Read(document, definition);
  if (!reader.faults.empty()) {
    faults = std::move(reader.faults);
    return std::nullopt;
  }
  return definition;
}

}  // namespace quillmoor
