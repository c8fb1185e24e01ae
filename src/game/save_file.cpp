#include "game/save_file.hpp"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "game/save_schema.hpp"
#include "platform/nrbf/reader.hpp"
#include "platform/nrbf/type_name.hpp"
#include "platform/nrbf/writer.hpp"

namespace quillmoor {
namespace {

namespace nrbf = platform::nrbf;
using nrbf::BinaryType;
using nrbf::Object;
using nrbf::ObjectIndex;
using nrbf::PrimitiveType;
using nrbf::Value;
using Kind = SaveSchema::Kind;

// --- Writing ----------------------------------------------------------------------------------

// The smallest prime at least `n` (and at least 3): a map's bucket count, as the .NET map keeps
// one. Its reader takes any positive count; a prime keeps our files like its own.
std::int32_t BucketCount(std::size_t n) {
  auto isPrime = [](std::size_t k) {
    for (std::size_t d = 2; d * d <= k; ++d) {
      if (k % d == 0) return false;
    }
    return true;
  };
  std::size_t candidate = n < 3 ? 3 : n;
  while (!isPrime(candidate)) ++candidate;
  return static_cast<std::int32_t>(candidate);
}

// Builds the object graph of a record. Equal texts become one string object, written once and
// referenced after; every empty list of texts shares one empty array, as .NET's lists do.
class GraphBuilder {
 public:
  nrbf::ObjectGraph Build(const PlayerData& record) {
    graph_.root = PlayerObject(record);
    return std::move(graph_);
  }

 private:
  Value Link(ObjectIndex index) { return Value::Link(index); }
  Value Class(Kind kind, std::vector<Value> values) {
    return Link(graph_.AddClass(schema_.Info(kind), std::move(values)));
  }

  Value Text(const std::string& text) {
    auto it = strings_.find(text);
    if (it == strings_.end()) it = strings_.emplace(text, graph_.AddString(text)).first;
    return Link(it->second);
  }

  ObjectIndex PlayerObject(const PlayerData& r) {
    std::vector<Value> unlocked;
    for (bool on : r.unlockedCharacters) unlocked.push_back(Value::Boolean(on));
    const ObjectIndex player = graph_.AddClass(schema_.Info(Kind::PlayerData), {});
    graph_.objects[player].values = {
        AchievementsObject(r.achievements),
        Value::Boolean(r.isMusicOn),
        Value::Boolean(r.isEffectsOn),
        Value::Single(r.musicVolume),
        Value::Int32(r.currentLevel),
        Text(r.currentWorld),
        Text(r.previousSceneID),
        LevelMap(r.visitedLevels),
        Value::Int32(r.maxLife),
        Value::Single(r.currentLife),
        Value::Int32(r.currentPotions),
        Value::Int32(r.currentMoney),
        Link(graph_.AddArray(nrbf::MemberType::Primitive(PrimitiveType::Boolean), unlocked)),
        Value::Int32(r.currentCharacter),
        TextList(r.actionCodes),
        CountMap(r.collectibles),
        CountMap(r.ammo),
        Value::Int32(r.maxAmmo),
        QuestList(r.quests)};
    return player;
  }

  Value AchievementsObject(const Achievements& a) {
    return Class(Kind::Achievements,
                 {Value::Int32(a.collectionItems), Value::Int32(a.coins), Value::Int32(a.breaks),
                  Value::Int32(a.levels), Value::Int32(a.kills), Value::Int32(a.discussions)});
  }

  Value LevelMemoryObject(const LevelMemory& m) {
    return Class(Kind::LevelMemory, {TextList(m.openDoors), TextList(m.killedMonsters),
                                     TextList(m.interactedObjects)});
  }

  Value QuestObject(const Quest& q) {
    return Class(Kind::Quest,
                 {Text(q.questID), Text(q.npcID), Text(q.npcName), Text(q.questSentence),
                  Value::Boolean(q.status), Text(q.worldFrom), Value::Int32(q.levelFrom)});
  }

  // A list's backing array is as long as the list: the .NET list grows it again when needed.
  // Its version is the count of adds that built it.
  Value ListObject(Kind kind, Value items, std::size_t size) {
    const auto count = static_cast<std::int32_t>(size);
    return Class(kind, {items, Value::Int32(count), Value::Int32(count)});
  }

  Value TextList(const std::vector<std::string>& texts) {
    if (texts.empty()) {
      if (!emptyTexts_) emptyTexts_ = graph_.AddArray(nrbf::MemberType::String(), {});
      return ListObject(Kind::ListOfText, Link(*emptyTexts_), 0);
    }
    std::vector<Value> items;
    items.reserve(texts.size());
    for (const std::string& text : texts) items.push_back(Text(text));
    return ListObject(Kind::ListOfText, Link(graph_.AddArray(nrbf::MemberType::String(), items)),
                      texts.size());
  }

  Value QuestList(const std::vector<Quest>& quests) {
    std::vector<Value> items;
    items.reserve(quests.size());
    for (const Quest& quest : quests) items.push_back(QuestObject(quest));
    return ListObject(Kind::ListOfQuest, Link(graph_.AddArray(schema_.QuestElement(), items)),
                      quests.size());
  }

  Value Comparer() {
    if (!comparer_) comparer_ = graph_.AddClass(schema_.Info(Kind::Comparer), {});
    return Link(*comparer_);
  }

  // A map that never held an entry has no pairs member; the others carry their pairs as an
  // array of value-type objects, in the map's order.
  template <class V, class F>
  Value MapObject(Kind filled, Kind unfilled, Kind pair, const OrderedMap<std::string, V>& map,
                  F valueOf) {
    const auto count = static_cast<std::int32_t>(map.size());
    if (map.empty()) return Class(unfilled, {Value::Int32(0), Comparer(), Value::Int32(0)});
    std::vector<Value> pairs;
    for (const auto& [key, value] : map) {
      Value link = Class(pair, {Text(key), valueOf(value)});
      graph_.objects[link.AsObject()].inlineValue = true;
      pairs.push_back(link);
    }
    const Value array = Link(graph_.AddArray(schema_.PairElement(filled), std::move(pairs)));
    return Class(filled,
                 {Value::Int32(count), Comparer(), Value::Int32(BucketCount(map.size())), array});
  }

  Value LevelMap(const OrderedMap<std::string, LevelMemory>& map) {
    return MapObject(Kind::LevelMap, Kind::LevelMapUnfilled, Kind::LevelPair, map,
                     [this](const LevelMemory& m) { return LevelMemoryObject(m); });
  }

  Value CountMap(const OrderedMap<std::string, std::int32_t>& map) {
    return MapObject(Kind::CountMap, Kind::CountMapUnfilled, Kind::CountPair, map,
                     [](std::int32_t n) { return Value::Int32(n); });
  }

  const SaveSchema& schema_ = SaveSchema::Get();
  nrbf::ObjectGraph graph_;
  std::unordered_map<std::string, ObjectIndex> strings_;
  std::optional<ObjectIndex> emptyTexts_;
  std::optional<ObjectIndex> comparer_;
};

// --- Reading ----------------------------------------------------------------------------------

struct RecordError {
  std::string message;
};

// Texts and entries a record read from one stream may hold in all. Links let a small stream
// name one long text many times; this keeps what it expands to bounded.
constexpr std::size_t kRecordBudget = std::size_t{32} << 20;  // bytes, roughly
constexpr std::size_t kEntryCost = 32;                        // per text, quest or level

// Reads the record out of a graph whose classes have all been checked against the schema, so
// every class object has exactly its schema's members and member types. What remains to check
// is what each link points at, and the counts.
class RecordReader {
 public:
  RecordReader(const nrbf::ObjectGraph& graph,
               std::unordered_map<const nrbf::ClassInfo*, Kind> kinds)
      : graph_(graph), kinds_(std::move(kinds)) {}

  PlayerData Player(ObjectIndex root);

 private:
  [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
    throw RecordError{path + ": " + what};
  }
  void Spend(std::size_t cost);
  Kind KindOf(const Object& object) const;
  const Value& Member(const Object& object, const char* name) const;
  const Object* Target(const Value& value, const std::string& path, const char* expected) const;
  const Object* ClassTarget(const Value& value, const std::string& path, Kind a,
                            Kind b = Kind::Unknown) const;
  const Object* Items(const Object& list, const std::string& path, BinaryType elements,
                      std::size_t& size);

  void ReadText(const Value& value, const std::string& path, std::string& out);
  void ReadBool(const Value& value, const std::string& path, bool& out) const;
  void ReadAchievements(const Value& value, const std::string& path, Achievements& out);
  void ReadTexts(const Value& value, const std::string& path, std::vector<std::string>& out);
  void ReadQuests(const Value& value, const std::string& path, std::vector<Quest>& out);
  void ReadQuest(const Object& quest, const std::string& path, Quest& out);
  void ReadLevelMemory(const Value& value, const std::string& path, LevelMemory& out);
  void ReadUnlocked(const Value& value, const std::string& path, std::array<bool, 10>& out) const;
  template <class V, class F>
  void ReadMap(const Value& value, const std::string& path, Kind filled, Kind unfilled,
               OrderedMap<std::string, V>& out, F readValue);

  const nrbf::ObjectGraph& graph_;
  std::unordered_map<const nrbf::ClassInfo*, Kind> kinds_;
  std::size_t spent_ = 0;
};

void RecordReader::Spend(std::size_t cost) {
  spent_ += cost;
  if (spent_ > kRecordBudget) throw RecordError{"the record would be larger than 32 MiB"};
}

Kind RecordReader::KindOf(const Object& object) const {
  if (object.kind != Object::Kind::Class) return Kind::Unknown;
  auto it = kinds_.find(object.classInfo.get());
  return it == kinds_.end() ? Kind::Unknown : it->second;
}

// Checked classes have exactly their schema's members, so the name is always there.
const Value& RecordReader::Member(const Object& object, const char* name) const {
  const auto& names = object.classInfo->memberNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return object.values[i];
  }
  throw RecordError{std::string("no member ") + name};
}

// The object a value links to; null for a null value; anything else is refused.
const Object* RecordReader::Target(const Value& value, const std::string& path,
                                   const char* expected) const {
  if (value.IsNull()) return nullptr;
  if (!value.IsObject())
    Fail(path, std::string("a primitive value where ") + expected + " belongs");
  return &graph_.objects[value.AsObject()];
}

const Object* RecordReader::ClassTarget(const Value& value, const std::string& path, Kind a,
                                        Kind b) const {
  const Object* object = Target(value, path, "an object");
  if (object == nullptr) return nullptr;
  const Kind kind = KindOf(*object);
  if (kind != a && (b == Kind::Unknown || kind != b)) {
    const std::string found = object->kind == Object::Kind::Class    ? object->ClassName()
                              : object->kind == Object::Kind::String ? "a string"
                                                                     : "an array";
    Fail(path, "links to " + found + ", expected " + SaveSchema::Get().Info(a)->name);
  }
  return object;
}

void RecordReader::ReadText(const Value& value, const std::string& path, std::string& out) {
  const Object* object = Target(value, path, "a text");
  if (object == nullptr) return;
  if (object->kind != Object::Kind::String) Fail(path, "links to something else than a text");
  Spend(object->text.size() + kEntryCost);
  out = object->text;
}

void RecordReader::ReadBool(const Value& value, const std::string& path, bool& out) const {
  // The writer writes 0 or 1; any other byte is a damaged file, not a truth value.
  if (!value.IsPrimitive(PrimitiveType::Boolean) || value.bits > 1) {
    Fail(path, "a Boolean byte of " + std::to_string(value.bits));
  }
  out = value.AsBoolean();
}

void RecordReader::ReadAchievements(const Value& value, const std::string& path,
                                    Achievements& out) {
  const Object* a = ClassTarget(value, path, Kind::Achievements);
  if (a == nullptr) return;
  out.collectionItems = Member(*a, "collectionItems").AsInt32();
  out.coins = Member(*a, "coins").AsInt32();
  out.breaks = Member(*a, "breaks").AsInt32();
  out.levels = Member(*a, "levels").AsInt32();
  out.kills = Member(*a, "kills").AsInt32();
  out.discussions = Member(*a, "discussions").AsInt32();
}

// A list's backing array, checked to be a one-dimension array of `elements` that holds the
// list's size; null when the list has none (allowed when empty).
const Object* RecordReader::Items(const Object& list, const std::string& path, BinaryType elements,
                                  std::size_t& size) {
  const std::int32_t count = Member(list, "_size").AsInt32();
  if (count < 0) Fail(path, "a list of size " + std::to_string(count));
  size = static_cast<std::size_t>(count);
  const Object* items = Target(Member(list, "_items"), path, "an array");
  if (items == nullptr) {
    if (size > 0) Fail(path, "a list of size " + std::to_string(size) + " without elements");
    return nullptr;
  }
  if (items->kind != Object::Kind::Array || items->lengths.size() != 1 ||
      items->elementType.binaryType != elements) {
    Fail(path, "the list's elements are not held in an array of the right type");
  }
  if (size > items->values.size()) {
    Fail(path, "a list of size " + std::to_string(size) + " in an array of " +
                   std::to_string(items->values.size()));
  }
  return items;
}

void RecordReader::ReadTexts(const Value& value, const std::string& path,
                             std::vector<std::string>& out) {
  const Object* list = ClassTarget(value, path, Kind::ListOfText);
  if (list == nullptr) return;
  std::size_t size = 0;
  const Object* items = Items(*list, path, BinaryType::String, size);
  out.clear();
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    const Value& element = items->values[i];
    if (element.IsNull()) continue;  // no text: nothing to keep
    // The element's path is spelled out only for a message: lists hold most of a record.
    const Object* text = element.IsObject() ? &graph_.objects[element.AsObject()] : nullptr;
    if (text == nullptr || text->kind != Object::Kind::String) {
      Fail(path + "[" + std::to_string(i) + "]", "something else than a text");
    }
    Spend(text->text.size() + kEntryCost);
    out.push_back(text->text);
  }
}

void RecordReader::ReadQuest(const Object& quest, const std::string& path, Quest& out) {
  Spend(kEntryCost);
  ReadText(Member(quest, "questID"), path + ".questID", out.questID);
  ReadText(Member(quest, "npcID"), path + ".npcID", out.npcID);
  ReadText(Member(quest, "npcName"), path + ".npcName", out.npcName);
  ReadText(Member(quest, "questSentence"), path + ".questSentence", out.questSentence);
  ReadBool(Member(quest, "status"), path + ".status", out.status);
  ReadText(Member(quest, "worldFrom"), path + ".worldFrom", out.worldFrom);
  out.levelFrom = Member(quest, "levelFrom").AsInt32();
}

void RecordReader::ReadQuests(const Value& value, const std::string& path,
                              std::vector<Quest>& out) {
  const Object* list = ClassTarget(value, path, Kind::ListOfQuest);
  if (list == nullptr) return;
  std::size_t size = 0;
  const Object* items = Items(*list, path, BinaryType::Class, size);
  if (items != nullptr &&
      !SaveSchema::SameType(items->elementType, SaveSchema::Get().QuestElement())) {
    Fail(path, "the quests are held in an array of " + items->elementType.className);
  }
  out.clear();
  for (std::size_t i = 0; i < size; ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const Object* quest = ClassTarget(items->values[i], at, Kind::Quest);
    if (quest != nullptr) ReadQuest(*quest, at, out.emplace_back());
  }
}

void RecordReader::ReadLevelMemory(const Value& value, const std::string& path, LevelMemory& out) {
  Spend(kEntryCost);
  const Object* memory = ClassTarget(value, path, Kind::LevelMemory);
  if (memory == nullptr) return;
  ReadTexts(Member(*memory, "openDoors"), path + ".openDoors", out.openDoors);
  ReadTexts(Member(*memory, "killedMonsters"), path + ".killedMonsters", out.killedMonsters);
  ReadTexts(Member(*memory, "interactedObjects"), path + ".interactedObjects",
            out.interactedObjects);
}

void RecordReader::ReadUnlocked(const Value& value, const std::string& path,
                                std::array<bool, 10>& out) const {
  const Object* array = Target(value, path, "an array");
  if (array == nullptr) return;
  if (array->kind != Object::Kind::Array || array->lengths.size() != 1 ||
      array->elementType.binaryType != BinaryType::Primitive ||
      array->elementType.primitive != PrimitiveType::Boolean) {
    Fail(path, "not an array of Booleans");
  }
  if (array->values.size() != out.size()) {
    Fail(path, std::to_string(array->values.size()) + " characters, expected 10");
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    ReadBool(array->values[i], path + "[" + std::to_string(i) + "]", out[i]);
  }
}

// A map's pairs, in the stream's order, which is the map's order. A map that says it has no
// buckets but carries pairs would lose them all in the .NET reader: refused rather than guessed.
template <class V, class F>
void RecordReader::ReadMap(const Value& value, const std::string& path, Kind filled, Kind unfilled,
                           OrderedMap<std::string, V>& out, F readValue) {
  const Object* map = ClassTarget(value, path, filled, unfilled);
  if (map == nullptr) return;
  const Object* comparer = Target(Member(*map, "Comparer"), path + ".Comparer", "a comparer");
  if (comparer != nullptr && KindOf(*comparer) != Kind::Comparer) {
    Fail(path, "a map with another comparer than the default one");
  }
  const std::int32_t buckets = Member(*map, "HashSize").AsInt32();
  if (buckets < 0) Fail(path, "a map with a HashSize of " + std::to_string(buckets));
  const Object* pairs = nullptr;
  if (KindOf(*map) == filled) pairs = Target(Member(*map, "KeyValuePairs"), path, "an array");
  if (pairs == nullptr) {
    if (buckets > 0)
      Fail(path, "a map with a HashSize of " + std::to_string(buckets) + " but no pairs");
    return;
  }
  if (pairs->kind != Object::Kind::Array || pairs->lengths.size() != 1 ||
      !SaveSchema::SameType(pairs->elementType, SaveSchema::Get().PairElement(filled))) {
    Fail(path, "the map's pairs are not held in an array of pairs");
  }
  if (buckets == 0 && !pairs->values.empty()) {
    Fail(path, std::to_string(pairs->values.size()) + " pairs but a HashSize of 0");
  }
  out = OrderedMap<std::string, V>();
  const Kind pairKind = filled == Kind::LevelMap ? Kind::LevelPair : Kind::CountPair;
  for (std::size_t i = 0; i < pairs->values.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const Object* pair = ClassTarget(pairs->values[i], at, pairKind);
    if (pair == nullptr) Fail(at, "a null pair");
    if (!Member(*pair, "key").IsObject()) Fail(at, "a pair without a key");
    std::string key;
    ReadText(Member(*pair, "key"), at + ".key", key);
    V entry{};
    readValue(Member(*pair, "value"), path + "[\"" + key + "\"]", entry);
    if (!out.insert(key, std::move(entry))) Fail(at, "the key \"" + key + "\" comes twice");
  }
}

PlayerData RecordReader::Player(ObjectIndex root) {
  const Object& p = graph_.objects[root];
  PlayerData r;
  ReadAchievements(Member(p, "achievements"), "achievements", r.achievements);
  ReadBool(Member(p, "isMusicOn"), "isMusicOn", r.isMusicOn);
  ReadBool(Member(p, "isEffectsOn"), "isEffectsOn", r.isEffectsOn);
  r.musicVolume = Member(p, "musicVolume").AsSingle();
  r.currentLevel = Member(p, "currentLevel").AsInt32();
  ReadText(Member(p, "currentWorld"), "currentWorld", r.currentWorld);
  ReadText(Member(p, "previousSceneID"), "previousSceneID", r.previousSceneID);
  ReadMap(Member(p, "visitedLevels"), "visitedLevels", Kind::LevelMap, Kind::LevelMapUnfilled,
          r.visitedLevels, [this](const Value& v, const std::string& at, LevelMemory& out) {
            ReadLevelMemory(v, at, out);
          });
  r.maxLife = Member(p, "maxLife").AsInt32();
  r.currentLife = Member(p, "currentLife").AsSingle();
  r.currentPotions = Member(p, "currentPotions").AsInt32();
  r.currentMoney = Member(p, "currentMoney").AsInt32();
  ReadUnlocked(Member(p, "unlockedCharacters"), "unlockedCharacters", r.unlockedCharacters);
  r.currentCharacter = Member(p, "currentCharacter").AsInt32();
  ReadTexts(Member(p, "actionCodes"), "actionCodes", r.actionCodes);
  auto count = [](const Value& v, const std::string&, std::int32_t& out) { out = v.AsInt32(); };
  ReadMap(Member(p, "collectibles"), "collectibles", Kind::CountMap, Kind::CountMapUnfilled,
          r.collectibles, count);
  ReadMap(Member(p, "ammo"), "ammo", Kind::CountMap, Kind::CountMapUnfilled, r.ammo, count);
  r.maxAmmo = Member(p, "maxAmmo").AsInt32();
  ReadQuests(Member(p, "quests"), "quests", r.quests);
  return r;
}

// What a root that is not a player record is, for the message.
std::string Describe(const Object& root) {
  switch (root.kind) {
    case Object::Kind::String:
      return "a string";
    case Object::Kind::Array:
      return "an array";
    case Object::Kind::Class:
      break;
  }
  return "an object of class " + root.ClassName();
}

bool IsPlayerDataRoot(const Object& root) {
  return root.kind == Object::Kind::Class &&
         nrbf::TypeName::Normalized(root.ClassName()) == "PlayerData";
}

// Every class of the stream, checked once per description; the first that is none of the save
// file's classes makes the stream unreadable.
std::optional<std::unordered_map<const nrbf::ClassInfo*, Kind>> CheckClasses(
    const nrbf::ObjectGraph& graph, std::string& error) {
  std::unordered_map<const nrbf::ClassInfo*, Kind> kinds;
  for (const Object& object : graph.objects) {
    if (object.kind != Object::Kind::Class || kinds.contains(object.classInfo.get())) continue;
    const Kind kind = SaveSchema::Get().Classify(*object.classInfo, error);
    if (kind == Kind::Unknown) return std::nullopt;
    kinds.emplace(object.classInfo.get(), kind);
  }
  return kinds;
}

}  // namespace

std::vector<std::uint8_t> SaveFile::Write(const PlayerData& record) {
  return nrbf::Writer::Write(GraphBuilder().Build(record));
}

SaveFile::Loaded SaveFile::Read(std::span<const std::uint8_t> bytes) {
  Loaded loaded;
  if (bytes.size() > kMaxBytes) {
    loaded.message = "a save file of " + std::to_string(bytes.size()) + " bytes is too large";
    return loaded;
  }
  nrbf::ReadResult stream = nrbf::Reader::Read(bytes);
  if (!stream.graph) {
    loaded.message = stream.error;
    return loaded;
  }
  const nrbf::ObjectGraph& graph = *stream.graph;
  const Object& root = graph.objects[graph.root];
  if (!IsPlayerDataRoot(root)) {
    loaded.status = Status::OtherClass;
    loaded.message = "the file holds " + Describe(root) + ", not a player record";
    return loaded;
  }
  auto kinds = CheckClasses(graph, loaded.message);
  if (!kinds) return loaded;
  try {
    loaded.record = RecordReader(graph, std::move(*kinds)).Player(graph.root);
    loaded.status = Status::Ok;
  } catch (const RecordError& e) {
    loaded.record = PlayerData{};
    loaded.message = e.message;
  }
  return loaded;
}

}  // namespace quillmoor
