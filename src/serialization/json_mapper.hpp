#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "serialization/fields.hpp"

namespace quillmoor::platform::json {

// Reads JSON documents into records and writes records as JSON, from the records' field
// descriptions (serialization/fields.hpp). One reader for every file format of the game, so that
// every file gets the same checks and the same kind of message.
//
// Reading starts from a new record and fills it key by key: a missing key keeps its default
// (or is a fault, for a required field), a key that names no field is ignored, a value of the
// wrong type is a fault that names its place ("doors[2].open: should be a boolean, found 3")
// and leaves the default. Reading goes on after a fault, so one pass names every fault of a
// file (up to `Limits::maxFaults`); a document with any fault gives no record. Integers must be
// whole and fit their field (32 bits); null is a value of the wrong type unless the field says
// it stands for "none" (`NullIsAbsent`). Nothing here throws.
//
//   struct Door { std::string target; bool open = false; std::vector<std::string> keys; };
//   template <>
//   struct platform::Fields<Door> {
//     static constexpr auto list = std::tuple(Field("target", &Door::target).Required(),
//                                             Field("open", &Door::open),
//                                             Field("keys", &Door::keys));
//   };
//
//   std::vector<json::Fault> faults;
//   constexpr json::Limits kLimits{.maxBytes = 1u << 20, .maxDepth = 8};
//   if (auto door = json::ReadText<Door>(text, faults, kLimits)) Use(*door);
//   else Log::Error(file + ": " + json::Summary(faults));  // "...: open: should be a boolean,
//                                                         //  found 1 (and 2 more faults)"
//   std::string line = json::WriteCompact(*door);  // {"target":"w_0002","open":false,"keys":[]}
//   std::string text = json::WritePretty(*door);   // the same, laid out for reading
//
// Field types: bool, std::int32_t, std::uint32_t, float, double, std::string, described records,
// and std::vector, std::array and std::optional of those. Another type reads and writes through
// a specialization of `Codec`.
//
// Text is read as it is parsed, with no document built in between (a level file is read three
// times faster so); a value that a `Codec` reads is built as a JSON value first.

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;  // keys in the order they were added

// What a reader takes on.
struct Limits {
  // Deeper than any file of the game nests, and shallow enough for the code that walks a value
  // by recursion (converting, comparing, writing it) never to run out of stack.
  static constexpr int kMaxDepth = 64;

  std::size_t maxBytes = 0;    // longer texts are not parsed; 0: any length
  int maxDepth = kMaxDepth;    // texts nesting arrays and objects deeper are refused (1 to 64)
  std::size_t maxFaults = 50;  // faults named; enough to fix a file by, the rest only repeats
  bool floatNames = false;     // "NaN", "Infinity" and "-Infinity" are read as those floats
};

// One thing wrong with a document.
struct Fault {
  enum class Kind : unsigned char {
    TooLarge,   // the text is longer than the cap (`expected`: the cap, "16 MiB")
    TooDeep,    // the text nests deeper than the cap (`expected`: the cap, "16")
    NotJson,    // the text is not JSON (`found`: the parser's words)
    WrongType,  // a value of another type or range (`expected`, `found`)
    Missing,    // a required key is missing
    Invalid,    // anything else (`found`: what is wrong)
  };
  Kind kind = Kind::Invalid;
  std::string path;  // where: "doors[2].open", "visitedLevels[\"w_0001\"]"; empty: the document
  std::string expected;
  std::string found;

  std::string Text() const;  // "doors[2].open: should be a boolean, found 3"
};

using FaultText = std::string (*)(const Fault&);
// The first fault, and how many follow: "tiles[0].x: should be ... (and 3 more faults)". A
// reader with a wording of its own gives it as `text`.
std::string Summary(const std::vector<Fault>& faults, FaultText text = nullptr);
// What a value is, for a message: a number, boolean or null as written, else "a text",
// "an array", "an object".
std::string Describe(const Json& value);

// Where a value sits in the document. Each step refers to the one before it, which must outlive
// it; the text is made only for a fault.
class Path {
 public:
  Path() = default;  // the document itself
  Path Key(std::string_view key) const { return Path(this, Step::Key, key, 0); }
  Path Index(std::size_t index) const { return Path(this, Step::Index, {}, index); }
  Path MapKey(std::string_view key) const { return Path(this, Step::MapKey, key, 0); }
  bool IsDocument() const { return step_ == Step::Document; }
  std::string Text() const;  // "doors[2].open", "ammo[\"arrow\"]"

 private:
  enum class Step : unsigned char { Document, Key, Index, MapKey };
  Path(const Path* parent, Step step, std::string_view key, std::size_t index)
      : parent_(parent), step_(step), key_(key), index_(index) {}

  const Path* parent_ = nullptr;
  Step step_ = Step::Document;
  std::string_view key_;
  std::size_t index_ = 0;
};

// The state of one read: its limits and the faults found so far.
class Reader {
 public:
  explicit Reader(const Limits& limits) : limits_(limits) {}

  const Limits& limits() const { return limits_; }
  std::vector<Fault>& faults() { return faults_; }

  void WrongType(const Path& path, std::string_view expected, const Json& found);
  void WrongTypeFound(const Path& path, std::string_view expected, std::string found);
  void Missing(const Path& path);
  void Invalid(const Path& path, std::string what);

 private:
  bool Full() const { return faults_.size() >= limits_.maxFaults; }

  const Limits& limits_;
  std::vector<Fault> faults_;
};

// How a type that is not a described record reads and writes:
//   static void Read(Reader&, const Json& value, const Path& at, T& out);  // faults to Reader
//   static OrderedJson Write(const T& value);
//   static constexpr bool kScalar = true;  // optional: never an array or an object, so such a
//                                          // value is refused without being built first
template <class T, class Enable = void>
struct Codec;

// Reads one value into `out` (a Codec reads the values inside its own with this).
template <class T>
void ReadValue(Reader& reader, const Json& value, const Path& at, T& out);
template <class T>
OrderedJson WriteValue(const T& value);

// True when R or a record inside it declares a default of its own.
template <Described R>
constexpr bool HasDefaults() {
  bool any = false;
  ForEachField<R>([&any](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (F::kHasDefault) {
      any = true;
    } else if constexpr (Described<typename F::Type>) {
      any = any || HasDefaults<typename F::Type>();
    }
  });
  return any;
}

// Gives every field of `record` its declared default, nested records' fields included.
template <Described R>
void ApplyDefaults(R& record) {
  ForEachField<R>([&record](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    using T = typename F::Type;
    if constexpr (F::kHasDefault) {
      record.*field.member = field.fallback;
    } else if constexpr (Described<T>) {
      ApplyDefaults(record.*field.member);
    }
  });
}

template <Described R>
OrderedJson WriteRecord(const R& record) {
  OrderedJson object = OrderedJson::object();
  ForEachField<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::Type;
    const T& member = record.*field.member;
    if constexpr (requires { member.has_value(); }) {
      if (!member.has_value()) return;  // an empty optional is written as a missing key
    }
    object[std::string(field.name)] = WriteValue(member);
  });
  return object;
}

template <class T>
OrderedJson WriteValue(const T& value) {
  if constexpr (Described<T>) {
    return WriteRecord(value);
  } else {
    return Codec<T>::Write(value);
  }
}

template <>
struct Codec<bool> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, bool& out);
  static OrderedJson Write(bool value) { return value; }
};

template <>
struct Codec<std::int32_t> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, std::int32_t& out);
  static OrderedJson Write(std::int32_t value) { return value; }
};

template <>
struct Codec<std::uint32_t> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, std::uint32_t& out);
  static OrderedJson Write(std::uint32_t value) { return value; }
};

// A float is written as the shortest decimal that reads back to the same 32-bit value (100,
// 62.5), a whole one as an integer. One that is not finite has no JSON number and is written as
// the text "NaN", "Infinity" or "-Infinity" (read back only with `Limits::floatNames`).
// Decimals past the largest float that still round to it are read as it.
template <>
struct Codec<float> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, float& out);
  static OrderedJson Write(float value);
};

// The same for a double: whole numbers as integers, every other as the shortest decimal.
template <>
struct Codec<double> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, double& out);
  static OrderedJson Write(double value);
};

template <>
struct Codec<std::string> {
  static constexpr bool kScalar = true;
  static void Read(Reader& reader, const Json& value, const Path& at, std::string& out);
  static OrderedJson Write(const std::string& value) { return value; }
};

template <class T>
struct Codec<std::vector<T>> {
  static OrderedJson Write(const std::vector<T>& values) {
    OrderedJson array = OrderedJson::array();
    for (const T& element : values) array.push_back(WriteValue(element));
    return array;
  }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static OrderedJson Write(const std::array<T, N>& values) {
    OrderedJson array = OrderedJson::array();
    for (const T& element : values) array.push_back(WriteValue(element));
    return array;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static OrderedJson Write(const std::optional<T>& value) {
    return value ? WriteValue(*value) : OrderedJson();
  }
};

// --- The reading machine ----------------------------------------------------------------------

namespace detail {

class Machine;
struct Frame;

// How values of one type are taken from the parser's events, for a value at `target`.
struct TypeOps {
  void (*value)(Machine&, const Path& at, Json&& value, void* target);  // no container
  void (*text)(Machine&, const Path& at, std::string& text, void* target);
  void (*open)(Machine&, const Path& at, bool object, void* target);  // an array or object
};

// How an open container takes what it holds.
struct FrameOps {
  void (*key)(Machine&, Frame&, std::string_view key);
  void (*value)(Machine&, Frame&, Json&& value);
  void (*text)(Machine&, Frame&, std::string& text);
  void (*open)(Machine&, Frame&, bool object);
  bool (*close)(Machine&, Frame&);  // true when the frame is done
  // Built values: reads the whole value at once (when replaying a value already built).
  void (*whole)(Machine&, Frame&, const Json& value);
};

// One open container: a record, a list or a value being built for a Codec. (The check finds
// that a JSON value's destructor may throw, which it only does when out of memory.)
struct Frame {  // NOLINT(bugprone-exception-escape)
  const FrameOps* ops = nullptr;
  void* target = nullptr;
  Path path;
  std::size_t count = 0;    // lists: elements so far
  int field = -1;           // records: the field of the next value; -1 for a key that names none
  std::uint64_t seen = 0;   // records: the fields given, one bit each
  Json built;               // built values: the value so far
  std::vector<Json*> open;  // ...and its containers still open, innermost last
  std::string key;          // ...and the key of the next member
};

// Takes the parser's events (nlohmann's SAX interface) and fills one value from them.
class Machine {
 public:
  Machine(Reader& reader, const Path& at, const TypeOps& ops, void* target)
      : reader_(reader), base_(at), root_(ops), target_(target) {}

  Reader& reader() { return reader_; }
  bool aborted() const { return aborted_; }
  Frame& Push(const FrameOps& ops, void* target, const Path& path);
  void Skip() { skip_ = 1; }  // the container just opened holds nothing to read

  // Events of the parser.
  bool null() { return Value(Json()); }
  bool boolean(bool value) { return Value(Json(value)); }
  bool number_integer(std::int64_t value) { return Value(Json(value)); }
  bool number_unsigned(std::uint64_t value) { return Value(Json(value)); }
  bool number_float(double value, const std::string&) { return Value(Json(value)); }
  bool string(std::string& text);
  bool binary(Json::binary_t&) { return Value(Json()); }
  bool start_object(std::size_t) { return Open(true); }
  bool key(std::string& key);
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception& e);

  // The same events for a value already built.
  void Replay(const Json& value);

 private:
  bool Value(Json&& value);
  bool Open(bool object);
  bool Close();
  Frame* Top() { return top_ == 0 ? nullptr : frames_[top_ - 1].get(); }

  Reader& reader_;
  const Path& base_;
  const TypeOps& root_;
  void* target_;
  std::vector<std::unique_ptr<Frame>> frames_;  // kept for reuse; the first `top_` are open
  std::size_t top_ = 0;
  int depth_ = 0;  // containers open
  int skip_ = 0;   // containers open inside one that is skipped, itself included
  bool aborted_ = false;
};

template <class T>
const TypeOps& OpsOf();

template <class T>
T& As(void* target) {
  return *static_cast<T*>(target);
}

// A container where a value of another kind belongs.
inline void RefuseContainer(Machine& m, const Path& at, std::string_view expected, bool object) {
  m.reader().WrongTypeFound(at, expected, object ? "an object" : "an array");
  m.Skip();
}

// --- Records

// What the machine needs of one field, the same for every field type.
struct FieldEntry {
  std::string_view name;
  const TypeOps* ops;
  void* (*member)(void* record);
  void (*applyDefault)(void* member);  // null: nothing to apply
  void (*reset)(void* record);         // null: a second value simply replaces the first
  Presence presence;
  NullMeans null;
};

// A new record with its declared defaults.
template <Described R>
const R& NewRecord() {
  static const R record = [] {
    R r{};
    ApplyDefaults(r);
    return r;
  }();
  return record;
}

template <Described R, std::size_t I>
FieldEntry MakeEntry() {
  const auto& field = std::get<I>(Fields<R>::list);
  using F = std::remove_cvref_t<decltype(field)>;
  using T = typename F::Type;
  FieldEntry entry{field.name,
                   &OpsOf<T>(),
                   [](void* record) -> void* {
                     return &(static_cast<R*>(record)->*std::get<I>(Fields<R>::list).member);
                   },
                   nullptr,
                   nullptr,
                   field.presence,
                   field.null};
  if constexpr (F::kHasDefault) {
    entry.applyDefault = [](void* member) {
      As<T>(member) = std::get<I>(Fields<R>::list).fallback;
    };
  } else if constexpr (Described<T>) {
    if constexpr (HasDefaults<T>()) entry.applyDefault = [](void* m) { ApplyDefaults(As<T>(m)); };
  }
  if constexpr (Described<T>) {
    // A key given twice: the second record starts afresh, as a parsed document keeps the last.
    entry.reset = [](void* record) {
      const auto member = std::get<I>(Fields<R>::list).member;
      static_cast<R*>(record)->*member = NewRecord<R>().*member;
    };
  }
  return entry;
}

template <Described R, std::size_t... I>
std::array<FieldEntry, sizeof...(I)> MakeEntries(std::index_sequence<I...>) {
  return {MakeEntry<R, I>()...};
}

template <Described R>
const std::array<FieldEntry, FieldCount<R>()>& EntriesOf() {
  static_assert(FieldCount<R>() <= 64, "a record has at most 64 fields");
  static const auto entries = MakeEntries<R>(std::make_index_sequence<FieldCount<R>()>());
  return entries;
}

template <Described R>
struct RecordFrame {
  static const FieldEntry* Next(Frame& f) {
    if (f.field < 0) return nullptr;
    const FieldEntry* entry = &EntriesOf<R>()[static_cast<std::size_t>(f.field)];
    const std::uint64_t bit = std::uint64_t{1} << f.field;
    if ((f.seen & bit) && entry->reset) entry->reset(f.target);
    f.seen |= bit;
    f.field = -1;
    return entry;
  }
  static void Key(Machine&, Frame& f, std::string_view key) {
    const auto& entries = EntriesOf<R>();
    f.field = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].name == key) {
        f.field = static_cast<int>(i);
        return;
      }
    }
  }
  static void Value(Machine& m, Frame& f, Json&& value) {
    if (f.field >= 0 && value.is_null() &&
        EntriesOf<R>()[static_cast<std::size_t>(f.field)].null == NullMeans::Absent) {
      f.field = -1;  // as if the key were missing
      return;
    }
    if (const FieldEntry* e = Next(f)) {
      e->ops->value(m, f.path.Key(e->name), std::move(value), e->member(f.target));
    }
  }
  static void Text(Machine& m, Frame& f, std::string& text) {
    if (const FieldEntry* e = Next(f))
      e->ops->text(m, f.path.Key(e->name), text, e->member(f.target));
  }
  static void Open(Machine& m, Frame& f, bool object) {
    if (const FieldEntry* e = Next(f)) {
      e->ops->open(m, f.path.Key(e->name), object, e->member(f.target));
    } else {
      m.Skip();
    }
  }
  static bool Close(Machine& m, Frame& f) {
    const auto& entries = EntriesOf<R>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (f.seen & (std::uint64_t{1} << i)) continue;
      const FieldEntry& e = entries[i];
      if (e.presence == Presence::Required) m.reader().Missing(f.path.Key(e.name));
      if (e.applyDefault) e.applyDefault(e.member(f.target));
    }
    return true;
  }
  static constexpr FrameOps kOps{&Key, &Value, &Text, &Open, &Close, nullptr};
};

template <Described R>
struct RecordOps {
  static std::string_view Expected(const Path& at) {
    return at.IsDocument() ? "a JSON object" : "an object";
  }
  static void Value(Machine& m, const Path& at, Json&& value, void*) {
    m.reader().WrongType(at, Expected(at), value);
  }
  static void Text(Machine& m, const Path& at, std::string&, void*) {
    m.reader().WrongTypeFound(at, Expected(at), "a text");
  }
  static void Open(Machine& m, const Path& at, bool object, void* target) {
    if (!object) return RefuseContainer(m, at, Expected(at), object);
    m.Push(RecordFrame<R>::kOps, target, at);
  }
  static constexpr TypeOps kOps{&Value, &Text, &Open};
};

// --- Lists

// The element of a list that the frame's count names, added at the end of a growing list; null
// past the end of a fixed-length one.
template <class L>
typename L::value_type* NextElement(Frame& f) {
  if constexpr (requires(L & l) { l.emplace_back(); }) {
    return &As<L>(f.target).emplace_back();
  } else {
    L& array = As<L>(f.target);
    return f.count < array.size() ? &array[f.count] : nullptr;
  }
}

template <class L, class T = typename L::value_type>
struct ListFrame {
  static void Value(Machine& m, Frame& f, Json&& value) {
    const std::size_t i = f.count;
    T* e = NextElement<L>(f);
    ++f.count;
    if (e) OpsOf<T>().value(m, f.path.Index(i), std::move(value), e);
  }
  static void Text(Machine& m, Frame& f, std::string& text) {
    const std::size_t i = f.count;
    T* e = NextElement<L>(f);
    ++f.count;
    if (e) OpsOf<T>().text(m, f.path.Index(i), text, e);
  }
  static void Open(Machine& m, Frame& f, bool object) {
    const std::size_t i = f.count;
    T* e = NextElement<L>(f);
    ++f.count;
    if (e) {
      OpsOf<T>().open(m, f.path.Index(i), object, e);
    } else {
      m.Skip();
    }
  }
  static bool Close(Machine& m, Frame& f);
  static constexpr FrameOps kOps{nullptr, &Value, &Text, &Open, &Close, nullptr};
};

template <class L>
std::string ListExpected() {
  if constexpr (requires(L & l) { l.emplace_back(); }) {
    return "an array";
  } else {
    return "an array of " + std::to_string(std::tuple_size_v<L>) + " elements";
  }
}

template <class L, class T>
bool ListFrame<L, T>::Close(Machine& m, Frame& f) {
  if constexpr (!requires(L & l) { l.emplace_back(); }) {
    if (f.count != std::tuple_size_v<L>) {
      m.reader().WrongTypeFound(
          f.path, ListExpected<L>(),
          std::to_string(f.count) + (f.count == 1 ? " element" : " elements"));
    }
  }
  return true;
}

template <class L>
struct ListOps {
  static void Value(Machine& m, const Path& at, Json&& value, void*) {
    m.reader().WrongType(at, ListExpected<L>(), value);
  }
  static void Text(Machine& m, const Path& at, std::string&, void*) {
    m.reader().WrongTypeFound(at, ListExpected<L>(), "a text");
  }
  static void Open(Machine& m, const Path& at, bool object, void* target) {
    if (object) return RefuseContainer(m, at, ListExpected<L>(), object);
    if constexpr (requires(L & l) { l.clear(); }) As<L>(target).clear();
    m.Push(ListFrame<L>::kOps, target, at);
  }
  static constexpr TypeOps kOps{&Value, &Text, &Open};
};

// --- Optional values

template <class T>
struct OptionalOps {
  static void Value(Machine& m, const Path& at, Json&& value, void* target) {
    auto& out = As<std::optional<T>>(target);
    if (value.is_null()) {
      out.reset();
      return;
    }
    OpsOf<T>().value(m, at, std::move(value), &out.emplace());
  }
  static void Text(Machine& m, const Path& at, std::string& text, void* target) {
    OpsOf<T>().text(m, at, text, &As<std::optional<T>>(target).emplace());
  }
  static void Open(Machine& m, const Path& at, bool object, void* target) {
    OpsOf<T>().open(m, at, object, &As<std::optional<T>>(target).emplace());
  }
  static constexpr TypeOps kOps{&Value, &Text, &Open};
};

// --- Codecs

// A value that a Codec reads: built from the events, then read whole.
template <class T>
struct BuiltFrame {
  static void Add(Frame& f, Json&& value) {
    Json& into = *f.open.back();
    if (into.is_object()) {
      into[f.key] = std::move(value);
    } else {
      into.push_back(std::move(value));
    }
  }
  static void Key(Machine&, Frame& f, std::string_view key) { f.key.assign(key); }
  static void Value(Machine&, Frame& f, Json&& value) { Add(f, std::move(value)); }
  static void Text(Machine&, Frame& f, std::string& text) { Add(f, Json(std::move(text))); }
  static void Open(Machine&, Frame& f, bool object) {
    Json& into = *f.open.back();
    Json child = object ? Json::object() : Json::array();
    Json* added =
        into.is_object() ? &(into[f.key] = std::move(child)) : &into.emplace_back(std::move(child));
    f.open.push_back(added);
  }
  static void Whole(Machine& m, Frame& f, const Json& value) {
    Codec<T>::Read(m.reader(), value, f.path, As<T>(f.target));
  }
  static bool Close(Machine& m, Frame& f) {
    f.open.pop_back();
    if (!f.open.empty()) return false;
    Whole(m, f, f.built);
    f.built = Json();
    return true;
  }
  static constexpr FrameOps kOps{&Key, &Value, &Text, &Open, &Close, &Whole};
};

template <class T>
struct CodecOps {
  static void Value(Machine& m, const Path& at, Json&& value, void* target) {
    Codec<T>::Read(m.reader(), value, at, As<T>(target));
  }
  static void Text(Machine& m, const Path& at, std::string& text, void* target) {
    if constexpr (std::is_same_v<T, std::string>) {
      As<T>(target) = std::move(text);
    } else {
      Codec<T>::Read(m.reader(), Json(std::move(text)), at, As<T>(target));
    }
  }
  static void Open(Machine& m, const Path& at, bool object, void* target) {
    if constexpr (requires { Codec<T>::kScalar; }) {
      // The codec words the fault; an empty container says what kind of value stood there.
      Codec<T>::Read(m.reader(), object ? Json::object() : Json::array(), at, As<T>(target));
      m.Skip();
    } else {
      Frame& f = m.Push(BuiltFrame<T>::kOps, target, at);
      f.built = object ? Json::object() : Json::array();
      f.open.assign(1, &f.built);
    }
  }
  static constexpr TypeOps kOps{&Value, &Text, &Open};
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T, std::size_t N>
struct IsList<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
const TypeOps& OpsOf() {
  if constexpr (Described<T>) {
    return RecordOps<T>::kOps;
  } else if constexpr (IsList<T>::value) {
    return ListOps<T>::kOps;
  } else if constexpr (IsOptional<T>::value) {
    return OptionalOps<typename T::value_type>::kOps;
  } else {
    return CodecOps<T>::kOps;
  }
}

}  // namespace detail

template <class T>
void ReadValue(Reader& reader, const Json& value, const Path& at, T& out) {
  detail::Machine machine(reader, at, detail::OpsOf<T>(), &out);
  machine.Replay(value);
}

// --- Documents --------------------------------------------------------------------------------

namespace detail {
// Parses `text` into the value at `target`; false when the text is too large, too deep or not
// JSON, with that one fault in the reader.
bool ParseInto(std::string_view text, Reader& reader, const TypeOps& ops, void* target);
// The same for the text of `in`, read to its end as it is parsed. The stream's length is the
// caller's to bound.
bool ParseStreamInto(std::istream& in, Reader& reader, const TypeOps& ops, void* target);
}  // namespace detail

namespace detail {
// A new record filled by `fill(reader, record)`; none when the reader found any fault, every
// fault (up to the cap) in `faults`.
template <class T, class Fill>
std::optional<T> ReadWith(std::vector<Fault>& faults, const Limits& limits, Fill fill) {
  Reader reader(limits);
  try {
    T record{};
    fill(reader, record);
    faults = std::move(reader.faults());
    if (faults.empty()) return record;
  } catch (const std::exception& e) {  // out of memory, at worst
    faults = std::move(reader.faults());
    faults.push_back({Fault::Kind::Invalid, {}, {}, e.what()});
  }
  return std::nullopt;
}
}  // namespace detail

// A new record filled from `document`; none when the document has any fault, every fault (up
// to the cap) in `faults`.
template <class T>
std::optional<T> Read(const Json& document, std::vector<Fault>& faults, const Limits& limits = {}) {
  return detail::ReadWith<T>(faults, limits, [&document](Reader& reader, T& record) {
    ReadValue(reader, document, Path(), record);
  });
}

// The same from JSON text.
template <class T>
std::optional<T> ReadText(std::string_view text, std::vector<Fault>& faults,
                          const Limits& limits = {}) {
  return detail::ReadWith<T>(faults, limits, [text](Reader& reader, T& record) {
    detail::ParseInto(text, reader, detail::OpsOf<T>(), &record);
  });
}

// The same from a stream (a file opened in binary), whose text is never held whole: reading a
// large file costs the records it fills, not a copy of its text too. The stream is read to its
// end, so its length must be bounded before (`Limits::maxBytes` is not checked here); faults and
// their wording are those of ReadText.
template <class T>
std::optional<T> ReadStream(std::istream& in, std::vector<Fault>& faults,
                            const Limits& limits = {}) {
  return detail::ReadWith<T>(faults, limits, [&in](Reader& reader, T& record) {
    detail::ParseStreamInto(in, reader, detail::OpsOf<T>(), &record);
  });
}

// The value in `text`, built whole for code that walks it itself (a line of a script, a
// property that holds JSON); none when the text is too large, too deep or not JSON, with that
// one fault in `faults`. Nothing here throws but for want of memory.
std::optional<Json> ParseValue(std::string_view text, std::vector<Fault>& faults,
                               const Limits& limits = {});

// One line, no spaces. Texts that are not valid UTF-8 are written with U+FFFD.
std::string Compact(const OrderedJson& value);
// For reading: a container holding no container on one line, any other one child per line,
// indented by two spaces; a final newline.
std::string Pretty(const OrderedJson& value);

template <class T>
std::string WriteCompact(const T& value) {
  return Compact(WriteValue(value));
}
template <class T>
std::string WritePretty(const T& value) {
  return Pretty(WriteValue(value));
}

}  // namespace quillmoor::platform::json
