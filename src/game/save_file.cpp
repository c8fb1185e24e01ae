#include "game/save_file.hpp"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "game/record_fields.hpp"
#include "game/save_schema.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/type_name.hpp"
#include "serialization/nrbf/writer.hpp"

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

// Our records' lists and maps only ever grow one entry at a time, so they are written with the
// backing sizes .NET's list and map reach that way; the stream is then .NET's own.

// The capacity of a .NET list after `n` appends: none while empty, then 4, doubled when full.
std::size_t ListCapacity(std::size_t n) {
  if (n == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < n) capacity *= 2;
  return capacity;
}

// The bucket count of a .NET map after `n` adds: 3 at the first, then, each time it is full, the
// first prime of its table at least twice the count, past the table the first such prime p with
// p - 1 not a multiple of 101.
std::int32_t BucketCount(std::size_t n) {
  static constexpr std::int64_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,
      71,      89,      107,     131,     163,     197,     239,     293,     353,
      431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
      2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
      62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
      324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
      1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  auto isPrime = [](std::int64_t k) {
    for (std::int64_t d = 3; d * d <= k; d += 2) {
      if (k % d == 0) return false;
    }
    return true;
  };
  auto primeFrom = [&isPrime](std::int64_t least) {
    for (const std::int64_t prime : kPrimes) {
      if (prime >= least) return prime;
    }
    for (std::int64_t k = least | 1;; k += 2) {
      if (isPrime(k) && (k - 1) % 101 != 0) return k;
    }
  };
  if (n == 0) return 0;
  std::int64_t buckets = 3;
  while (static_cast<std::int64_t>(n) > buckets) buckets = primeFrom(2 * buckets);
  return static_cast<std::int32_t>(buckets);
}

// The save-file classes of the lists and maps of our records, by the type of their elements.
template <class T>
struct ListKind;
template <>
struct ListKind<std::string> {
  static constexpr Kind kList = Kind::ListOfText;
};
template <>
struct ListKind<Quest> {
  static constexpr Kind kList = Kind::ListOfQuest;
};

template <class V>
struct MapKind;
template <>
struct MapKind<LevelMemory> {
  static constexpr Kind kFilled = Kind::LevelMap, kUnfilled = Kind::LevelMapUnfilled,
                        kPair = Kind::LevelPair;
};
template <>
struct MapKind<std::int32_t> {
  static constexpr Kind kFilled = Kind::CountMap, kUnfilled = Kind::CountMapUnfilled,
                        kPair = Kind::CountPair;
};

// The save-file class of one of our records.
template <platform::Described R>
constexpr Kind RecordKind() {
  if constexpr (std::is_same_v<R, PlayerData>) return Kind::PlayerData;
  if constexpr (std::is_same_v<R, Achievements>) return Kind::Achievements;
  if constexpr (std::is_same_v<R, LevelMemory>) return Kind::LevelMemory;
  if constexpr (std::is_same_v<R, Quest>) return Kind::Quest;
}

// Builds the object graph of a record, member by member from the records' field lists. Equal
// texts become one string object, written once and referenced after; every empty list of texts
// shares one empty array, as .NET's lists do.
class GraphBuilder {
 public:
  nrbf::ObjectGraph Build(const PlayerData& record) {
    graph_.root = Encode(record).AsObject();
    return std::move(graph_);
  }

 private:
  Value Link(ObjectIndex index) { return Value::Link(index); }
  Value Class(Kind kind, std::vector<Value> values) {
    return Link(graph_.AddClass(schema_.Info(kind), std::move(values)));
  }

  Value Encode(bool value) { return Value::Boolean(value); }
  Value Encode(std::int32_t value) { return Value::Int32(value); }
  Value Encode(float value) { return Value::Single(value); }

  Value Encode(const std::string& text) {
    auto it = strings_.find(text);
    if (it == strings_.end()) it = strings_.emplace(text, graph_.AddString(text)).first;
    return Link(it->second);
  }

  template <std::size_t N>
  Value Encode(const std::array<bool, N>& flags) {
    std::vector<Value> values;
    values.reserve(N);
    for (bool on : flags) values.push_back(Value::Boolean(on));
    return Link(graph_.AddArray(nrbf::MemberType::Primitive(PrimitiveType::Boolean), values));
  }

  template <platform::Described R>
  Value Encode(const R& record) {
    std::vector<Value> values;
    values.reserve(platform::FieldCount<R>());
    platform::ForEachField<R>(
        [&](const auto& field) { values.push_back(Encode(record.*field.member)); });
    return Class(RecordKind<R>(), std::move(values));
  }

  // A list's backing array holds its elements, then nulls up to its capacity. Its version is the
  // count of adds that built it.
  template <class T>
  Value Encode(const std::vector<T>& list) {
    const Kind kind = ListKind<T>::kList;
    const auto count = static_cast<std::int32_t>(list.size());
    if (list.empty() && kind == Kind::ListOfText) {
      if (!emptyTexts_) emptyTexts_ = graph_.AddArray(nrbf::MemberType::String(), {});
      return Class(kind, {Link(*emptyTexts_), Value::Int32(0), Value::Int32(0)});
    }
    std::vector<Value> items;
    items.reserve(ListCapacity(list.size()));
    for (const T& element : list) items.push_back(Encode(element));
    items.resize(ListCapacity(list.size()), Value::Null());
    const nrbf::MemberType element =
        kind == Kind::ListOfText ? nrbf::MemberType::String() : schema_.QuestElement();
    const Value array = Link(graph_.AddArray(element, std::move(items)));
    return Class(kind, {array, Value::Int32(count), Value::Int32(count)});
  }

  Value Comparer() {
    if (!comparer_) comparer_ = graph_.AddClass(schema_.Info(Kind::Comparer), {});
    return Link(*comparer_);
  }

  // A map that never held an entry has no pairs member; the others carry their pairs as an
  // array of value-type objects, in the map's order.
  template <class V>
  Value Encode(const OrderedMap<std::string, V>& map) {
    using Kinds = MapKind<V>;
    const auto count = static_cast<std::int32_t>(map.size());
    if (map.empty()) return Class(Kinds::kUnfilled, {Value::Int32(0), Comparer(), Value::Int32(0)});
    std::vector<Value> pairs;
    pairs.reserve(map.size());
    for (const auto& [key, value] : map) {
      Value link = Class(Kinds::kPair, {Encode(key), Encode(value)});
      graph_.objects[link.AsObject()].inlineValue = true;
      pairs.push_back(link);
    }
    const Value array =
        Link(graph_.AddArray(schema_.PairElement(Kinds::kFilled), std::move(pairs)));
    return Class(Kinds::kFilled,
                 {Value::Int32(count), Comparer(), Value::Int32(BucketCount(map.size())), array});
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

  PlayerData Player(ObjectIndex root) {
    PlayerData record;
    ReadFields(graph_.objects[root], "", record);
    return record;
  }

 private:
  [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
    throw RecordError{path + ": " + what};
  }
  void Spend(std::size_t cost);
  Kind KindOf(const Object& object) const;
  const Object* Target(const Value& value, const std::string& path, const char* expected) const;
  const Object* ClassTarget(const Value& value, const std::string& path, Kind a,
                            Kind b = Kind::Unknown) const;
  const Object* Items(const Object& list, const std::string& path, BinaryType elements,
                      std::size_t& size);

  // One overload per member type. A class's primitive members have their declared types (the
  // classes were checked), so a number is taken as it is.
  void Read(const Value& value, const std::string&, std::int32_t& out) const {
    out = value.AsInt32();
  }
  void Read(const Value& value, const std::string&, float& out) const { out = value.AsSingle(); }
  void Read(const Value& value, const std::string& path, bool& out) const;
  void Read(const Value& value, const std::string& path, std::string& out);
  void Read(const Value& value, const std::string& path, std::vector<std::string>& out);
  template <std::size_t N>
  void Read(const Value& value, const std::string& path, std::array<bool, N>& out) const;
  template <platform::Described R>
  void Read(const Value& value, const std::string& path, R& out);
  template <platform::Described R>
  void Read(const Value& value, const std::string& path, std::vector<R>& out);
  template <class V>
  void Read(const Value& value, const std::string& path, OrderedMap<std::string, V>& out);

  // The members of a checked class object of R's kind, in field order.
  template <platform::Described R>
  void ReadFields(const Object& object, const std::string& path, R& out);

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

void RecordReader::Read(const Value& value, const std::string& path, std::string& out) {
  const Object* object = Target(value, path, "a text");
  if (object == nullptr) return;
  if (object->kind != Object::Kind::String) Fail(path, "links to something else than a text");
  Spend(object->text.size() + kEntryCost);
  out = object->text;
}

void RecordReader::Read(const Value& value, const std::string& path, bool& out) const {
  // The writer writes 0 or 1; any other byte is a damaged file, not a truth value.
  if (!value.IsPrimitive(PrimitiveType::Boolean) || value.bits > 1) {
    Fail(path, "a Boolean byte of " + std::to_string(value.bits));
  }
  out = value.AsBoolean();
}

template <platform::Described R>
void RecordReader::ReadFields(const Object& object, const std::string& path, R& out) {
  Spend(kEntryCost);
  std::size_t i = 0;
  platform::ForEachField<R>([&](const auto& field) {
    const std::string name(field.name);
    Read(object.values[i++], path.empty() ? name : path + "." + name, out.*field.member);
  });
}

template <platform::Described R>
void RecordReader::Read(const Value& value, const std::string& path, R& out) {
  if (const Object* object = ClassTarget(value, path, RecordKind<R>())) {
    ReadFields(*object, path, out);
  }
}

// A list's backing array, checked to be a one-dimension array of `elements` that holds the
// list's size; null when the list has none (allowed when empty). The list's members are those
// of the schema: its items, then its size.
const Object* RecordReader::Items(const Object& list, const std::string& path, BinaryType elements,
                                  std::size_t& size) {
  const std::int32_t count = list.values[1].AsInt32();
  if (count < 0) Fail(path, "a list of size " + std::to_string(count));
  size = static_cast<std::size_t>(count);
  const Object* items = Target(list.values[0], path, "an array");
  if (items == nullptr) {
    if (size > 0) Fail(path, "a list of size " + std::to_string(size) + " without elements");
    return nullptr;
  }
  if (items->kind != Object::Kind::Array || items->Rank() != 1 ||
      items->ElementType().binaryType != elements) {
    Fail(path, "the list's elements are not held in an array of the right type");
  }
  if (size > items->values.size()) {
    Fail(path, "a list of size " + std::to_string(size) + " in an array of " +
                   std::to_string(items->values.size()));
  }
  return items;
}

void RecordReader::Read(const Value& value, const std::string& path,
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

// A null element is dropped.
template <platform::Described R>
void RecordReader::Read(const Value& value, const std::string& path, std::vector<R>& out) {
  const Object* list = ClassTarget(value, path, ListKind<R>::kList);
  if (list == nullptr) return;
  std::size_t size = 0;
  const Object* items = Items(*list, path, BinaryType::Class, size);
  const nrbf::MemberType& element = SaveSchema::Get().QuestElement();
  if (items != nullptr && !SaveSchema::SameType(items->ElementType(), element)) {
    Fail(path, "the elements are held in an array of " + items->ElementType().className);
  }
  out.clear();
  for (std::size_t i = 0; i < size; ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const Object* object = ClassTarget(items->values[i], at, RecordKind<R>());
    if (object != nullptr) ReadFields(*object, at, out.emplace_back());
  }
}

template <std::size_t N>
void RecordReader::Read(const Value& value, const std::string& path,
                        std::array<bool, N>& out) const {
  const Object* array = Target(value, path, "an array");
  if (array == nullptr) return;
  if (array->kind != Object::Kind::Array || array->Rank() != 1 ||
      array->ElementType().binaryType != BinaryType::Primitive ||
      array->ElementType().primitive != PrimitiveType::Boolean) {
    Fail(path, "not an array of Booleans");
  }
  if (array->values.size() != N) {
    // The record's one array of Booleans holds a flag per character of the table.
    Fail(path, std::to_string(array->values.size()) + " characters, expected " + std::to_string(N));
  }
  for (std::size_t i = 0; i < N; ++i) {
    Read(array->values[i], path + "[" + std::to_string(i) + "]", out[i]);
  }
}

// A map's pairs, in the stream's order, which is the map's order. A map that says it has no
// buckets but carries pairs would lose them all in the .NET reader: refused rather than guessed.
// The map's members are those of the schema: version, comparer, bucket count, then its pairs.
template <class V>
void RecordReader::Read(const Value& value, const std::string& path,
                        OrderedMap<std::string, V>& out) {
  using Kinds = MapKind<V>;
  const Object* map = ClassTarget(value, path, Kinds::kFilled, Kinds::kUnfilled);
  if (map == nullptr) return;
  const Object* comparer = Target(map->values[1], path + ".Comparer", "a comparer");
  if (comparer != nullptr && KindOf(*comparer) != Kind::Comparer) {
    Fail(path, "a map with another comparer than the default one");
  }
  const std::int32_t buckets = map->values[2].AsInt32();
  if (buckets < 0) Fail(path, "a map with a HashSize of " + std::to_string(buckets));
  const Object* pairs = nullptr;
  if (KindOf(*map) == Kinds::kFilled) pairs = Target(map->values[3], path, "an array");
  if (pairs == nullptr) {
    if (buckets > 0)
      Fail(path, "a map with a HashSize of " + std::to_string(buckets) + " but no pairs");
    return;
  }
  if (pairs->kind != Object::Kind::Array || pairs->Rank() != 1 ||
      !SaveSchema::SameType(pairs->ElementType(), SaveSchema::Get().PairElement(Kinds::kFilled))) {
    Fail(path, "the map's pairs are not held in an array of pairs");
  }
  if (buckets == 0 && !pairs->values.empty()) {
    Fail(path, std::to_string(pairs->values.size()) + " pairs but a HashSize of 0");
  }
  out = OrderedMap<std::string, V>();
  for (std::size_t i = 0; i < pairs->values.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const Object* pair = ClassTarget(pairs->values[i], at, Kinds::kPair);
    if (pair == nullptr) Fail(at, "a null pair");
    if (!pair->values[0].IsObject()) Fail(at, "a pair without a key");
    std::string key;
    Read(pair->values[0], at + ".key", key);
    V entry{};
    std::string valueAt = path;
    valueAt.append("[\"").append(key).append("\"]");
    Read(pair->values[1], valueAt, entry);
    if (!out.insert(key, std::move(entry))) Fail(at, "the key \"" + key + "\" comes twice");
  }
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

bool IsPlayerDataClass(const Object& object) {
  return object.kind == Object::Kind::Class &&
         nrbf::TypeName::Normalized(object.ClassName()) == "PlayerData";
}

// Our writer writes nothing but player records, so a root that is not one is most often a
// player record damaged in one of two places: the header's root id, which then names another
// object of the record (a text, a list, the achievements), or the class name. Both would pass
// for a file of another class and start a new game without a word, with the good backup beside
// it unused. What was damaged, or empty when the stream holds no player record at all.
std::string DamagedRoot(const nrbf::ObjectGraph& graph) {
  const Object& root = graph.objects[graph.root];
  if (root.kind == Object::Kind::Class && root.classInfo &&
      root.classInfo->memberNames == SaveSchema::Get().Info(Kind::PlayerData)->memberNames) {
    return "the root's class is named " + root.ClassName() +
           " but has a player record's members: a damaged class name";
  }
  for (const Object& object : graph.objects) {
    if (IsPlayerDataClass(object)) {
      return "the root is " + Describe(root) + " while the stream holds a player record (object " +
             std::to_string(object.streamId) + "): a damaged root id";
    }
  }
  return {};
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
  nrbf::ReadLimits limits;
  limits.maxObjects = kMaxObjects;
  limits.maxValues = kMaxValues;
  limits.maxArrayLength = kMaxValues;
  nrbf::ReadResult stream = nrbf::Reader::Read(bytes, limits);
  if (!stream.graph) {
    loaded.message = stream.error;
    return loaded;
  }
  const nrbf::ObjectGraph& graph = *stream.graph;
  const Object& root = graph.objects[graph.root];
  if (!IsPlayerDataClass(root)) {
    loaded.message = DamagedRoot(graph);
    if (loaded.message.empty()) {
      loaded.status = Status::OtherClass;
      loaded.message = "the file holds " + Describe(root) + ", not a player record";
    }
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
