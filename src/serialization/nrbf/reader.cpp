/*
 * Turns a byte span into an ObjectGraph in one forward pass and one closing pass. Run reads the
 * header, then top-level records until the end record; class and array records reach Record again
 * through ReadSlot when a value is itself a record, so nesting in the stream becomes recursion.
 * The methods share one read position, and objects join graph_ through Define in the order their
 * records start. Until the end, links hold stream ids; IndexIds and then Resolve turn them into
 * object indexes. A malformed stream is reported by throwing ParseError, which Reader::Read
 * catches.
 */
#include "serialization/nrbf/reader.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/utf8.hpp"
#include "serialization/nrbf/record_type.hpp"

namespace quillmoor::platform::nrbf {
namespace {

// Thrown inside the reader only; Reader::Read turns it into the result's message.
struct ParseError {
  // Starts with a byte position when it comes from Fail; errors found after the last record, such
  // as a missing object, name an object id instead.
  std::string message;
};

// One value slot as a record gives it: a value, or a run of `nulls` array slots.
struct Slot {
  Value value;
  // 0 marks a real value in `value`; 1 is a single null and more is a run, so callers test this
  // field before they use the value.
  std::size_t nulls = 0;
};

// Good for one stream: Run moves graph_ out at the end. It keeps a view of the bytes and a
// reference to the limits, so both must outlive it.
class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : bytes_(bytes), limits_(limits) {}

  ObjectGraph Run();

 private:
  // Bytes.
  [[noreturn]] void Fail(const std::string& what) const;
  // pos_ never passes the end, because it advances only over bytes already checked, so this
  // subtraction cannot wrap.
  std::size_t Left() const { return bytes_.size() - pos_; }
  void Need(std::size_t count, const char* what) const;
  std::uint8_t U8(const char* what);
  std::int32_t I32(const char* what);
  std::uint64_t Raw(std::size_t count, const char* what);
  std::size_t Length(const char* what);
  std::string Text(const char* what);

  // Records.
  void Header();
  void Library();
  bool TopLevelRecord();
  std::int32_t Record(std::uint8_t type);
  std::int32_t RecordBody(std::uint8_t type);
  std::int32_t ClassRecord(RecordType type);
  std::shared_ptr<ClassInfo> ClassMetadata(RecordType type);
  std::vector<std::string> MemberNames(const std::string& className);
  MemberType TypeInfo(BinaryType binaryType);
  std::int32_t StringRecord();
  std::int32_t BinaryArrayRecord();
  std::int32_t SingleArrayRecord(RecordType type);
  std::int32_t ArrayRecord(std::int32_t id, ArrayLayout layout, std::size_t length);
  std::int32_t ArrayLength(const char* what);

  // Values.
  Slot ReadSlot();
  Value ReadMember(const ClassInfo& info, std::size_t member);
  Value Primitive(std::uint8_t type);
  PrimitiveType PrimitiveTypeByte(const char* what);
  std::vector<Value> Elements(std::size_t length, const MemberType& elementType);
  void Spend(std::size_t values);
  ObjectIndex Define(std::int32_t id, Object object);
  void IndexIds();
  std::optional<ObjectIndex> IndexOf(std::int32_t id) const;
  void Resolve(ObjectGraph& graph) const;

  std::span<const std::uint8_t> bytes_;
  const ReadLimits& limits_;
  // The next unread byte; Fail reports it, so where it stands at a failure decides which byte the
  // message names.
  std::size_t pos_ = 0;
  int depth_ = 0;
  // Running total of Spend over the whole stream: nested records add to the same count as their
  // parents.
  std::size_t values_ = 0;
  std::int32_t rootId_ = 0;
  ObjectGraph graph_;
  // Each object's stream id and index, sorted by id once the stream is read: 8 bytes an object
  // where a hash map takes some 40.
  std::vector<std::pair<std::int32_t, ObjectIndex>> byId_;
  // Keyed by the id of the object whose record spelled the class out. Objects that reuse the
  // description are not entered, so a later reuse must name the first carrier.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  // Caps the list that ArrayRecord scans for each array, so a stream with many different layouts
  // does not make the scan ever longer.
  static constexpr std::size_t kLayoutsShared = 16;
  std::vector<std::shared_ptr<const ArrayLayout>> layouts_;
  std::unordered_map<std::int32_t, std::string> libraries_;
};

// --- Bytes ------------------------------------------------------------------------------------

void StreamParser::Fail(const std::string& what) const {
  // A check made after a value was read names the byte behind that value; Text and RecordBody see
  // to it that theirs points at the start.
  throw ParseError{"at byte " + std::to_string(pos_) + ": " + what};
}

void StreamParser::Need(std::size_t count, const char* what) const {
  // Compared with the bytes left rather than by adding to pos_, since a sum with a large count
  // could wrap around and pass.
  if (count > Left()) {
    Fail(std::string("the stream ends inside ") + what + " (" + std::to_string(count) +
         " bytes needed, " + std::to_string(Left()) + " left)");
  }
}

std::uint8_t StreamParser::U8(const char* what) {
  Need(1, what);
  return bytes_[pos_++];
}

std::uint64_t StreamParser::Raw(std::size_t count, const char* what) {
  Need(count, what);
  std::uint64_t value = 0;
  // Little-endian: the bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. The result holds eight
  // bytes, the largest size FixedSize returns.
  for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += count;
  return value;
}

std::int32_t StreamParser::I32(const char* what) {
  // The four bytes are taken as a bit pattern, so FF FF FF FF becomes -1. Callers that need a
  // count must refuse negatives themselves.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4, what)));
}

// A 7-bit-encoded length, low group first: at most five bytes and 31 bits.
std::size_t StreamParser::Length(const char* what) {
  std::uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t byte = U8(what);
    // Four groups of seven bits fill bits 0 to 27, which leaves three bits for the fifth byte. The
    // mask refuses higher bits and the continuation bit alike, so the result fits a signed 32-bit
    // number.
    if (i == 4 && (byte & 0xF8) != 0) Fail(std::string("the length of ") + what + " is too long");
    // The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300; the top bit of AC says that another
    // byte follows.
    value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) return value;
  }
  Fail(std::string("the length of ") + what + " runs past five bytes");
}

std::string StreamParser::Text(const char* what) {
  const std::size_t length = Length(what);
  // Comes before the string is built, so a length of up to two billion allocates nothing unless
  // the bytes are there.
  Need(length, what);
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  if (!Utf8::IsValid(text)) Fail(std::string(what) + " is not valid UTF-8");
  // Moved only after the UTF-8 check, so that a failure there names the first byte of the text.
  pos_ += length;
  return text;
}

// --- Records ----------------------------------------------------------------------------------

ObjectGraph StreamParser::Run() {
  Header();
  while (TopLevelRecord()) {
  }
  // Must come before IndexOf and Resolve, which search byId_ by halving and need it sorted.
  IndexIds();
  const std::optional<ObjectIndex> root = IndexOf(rootId_);
  if (!root) throw ParseError{"the root object " + std::to_string(rootId_) + " is never defined"};
  graph_.root = *root;
  Resolve(graph_);
  // graph_ is a member, so a plain return would copy the whole graph.
  return std::move(graph_);
}

void StreamParser::Header() {
  // Looks at the byte without consuming it, so the message names byte 0. An empty span fails here
  // too.
  if (bytes_.empty() || bytes_[0] != 0) Fail("the stream does not start with its header");
  pos_ = 1;
  rootId_ = I32("the header");
  I32("the header");  // header id: unused by readers
  const std::int32_t major = I32("the header");
  const std::int32_t minor = I32("the header");
  if (major != 1 || minor != 0) {
    Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
         ", expected 1.0");
  }
}

void StreamParser::Library() {
  const std::int32_t id = I32("a library record");
  std::string name = Text("a library name");
  // emplace leaves an existing entry alone and reports it. A repeated id is an error even when the
  // name is the same.
  if (!libraries_.emplace(id, std::move(name)).second) {
    Fail("library " + std::to_string(id) + " is defined twice");
  }
}

// False at the end record. Only objects and libraries stand at the top level.
bool StreamParser::TopLevelRecord() {
  if (Left() == 0) Fail("the stream ends before its end record");
  const std::uint8_t type = U8("a record");
  if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) return false;
  if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
    Library();
    return true;
  }
  // The id is not needed here: links find the object through byId_. A null, a reference or a lone
  // primitive at this level fails in RecordBody.
  Record(type);
  return true;
}

// A record that defines an object, by its type byte (already read); gives the object's id.
// Nesting is counted here, so deep nesting ends in a message, not a stack overflow; after a
// failure the count no longer matters.
std::int32_t StreamParser::Record(std::uint8_t type) {
  // Every object record counts, strings included: with a limit of 64, a string inside 64 nested
  // records is the 65th level and fails.
  if (++depth_ > limits_.maxDepth) {
    Fail("records nested more than " + std::to_string(limits_.maxDepth) + " deep");
  }
  const std::int32_t id = RecordBody(type);
  --depth_;
  return id;
}

std::int32_t StreamParser::RecordBody(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return ClassRecord(static_cast<RecordType>(type));
    case RecordType::BinaryObjectString:
      return StringRecord();
    case RecordType::BinaryArray:
      return BinaryArrayRecord();
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return SingleArrayRecord(static_cast<RecordType>(type));
    default:
      // Steps back over the type byte, which the caller has consumed, so that the message names
      // the record's first byte.
      --pos_;
      Fail("record type " + std::to_string(type) + " does not define an object");
  }
}

std::int32_t StreamParser::ClassRecord(RecordType type) {
  const std::int32_t id = I32("a class record");
  std::shared_ptr<const ClassInfo> info;
  if (type == RecordType::ClassWithId) {
    const std::int32_t metadataId = I32("a class record");
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) {
      Fail("class record " + std::to_string(id) + " reuses the metadata of object " +
           std::to_string(metadataId) + ", which carried none");
    }
    // Shares the description instead of copying it: a thousand objects of one class hold one
    // ClassInfo.
    info = it->second;
  } else {
    info = ClassMetadata(type);
    // Filed before the members are read, since a member may be an object of the same class that
    // already reuses this description.
    metadata_[id] = info;
  }
  Object object;
  object.kind = Object::Kind::Class;
  object.classInfo = info;
  // Defined before its members are read, so an object gets a lower index than the objects nested
  // in it.
  const ObjectIndex index = Define(id, std::move(object));
  // Charged before the reserve below, so the cap is checked before the memory is taken.
  Spend(info->memberNames.size());
  // Gathered in a local vector: reading a member can define further objects, which may reallocate
  // graph_.objects and leave a reference into it dangling. The index stays good.
  std::vector<Value> values;
  values.reserve(info->memberNames.size());
  for (std::size_t i = 0; i < info->memberNames.size(); ++i) values.push_back(ReadMember(*info, i));
  graph_.objects[index].values = std::move(values);
  return id;
}

std::shared_ptr<ClassInfo> StreamParser::ClassMetadata(RecordType type) {
  auto info = std::make_shared<ClassInfo>();
  info->name = Text("a class name");
  info->memberNames = MemberNames(info->name);
  const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
  if (typed) {
    const std::size_t count = info->memberNames.size();
    Need(count, "member types");
    // All the kind bytes come first and the additional information after them, so the kinds are
    // kept for a second loop. For an Int32, a string and a Double there are three kind bytes, then
    // two primitive type bytes.
    std::vector<BinaryType> kinds;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t kind = U8("member types");
      // The eight kinds are numbered 0 to 7; checking here means that TypeInfo gets only known
      // ones.
      if (kind > 7) Fail("unknown member type kind " + std::to_string(kind));
      kinds.push_back(static_cast<BinaryType>(kind));
    }
    for (BinaryType kind : kinds) info->memberTypes.push_back(TypeInfo(kind));
  }
  // Only these two forms end with a library id. The system forms leave the library empty, which is
  // how the writer recognises them again.
  if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
    const std::int32_t library = I32("a class record");
    // The library record has to come earlier in the stream; unlike object links, library ids are
    // resolved at once and cannot point forward.
    auto it = libraries_.find(library);
    if (it == libraries_.end()) Fail("library " + std::to_string(library) + " is not defined");
    info->library = it->second;
  }
  return info;
}

std::vector<std::string> StreamParser::MemberNames(const std::string& className) {
  const std::int32_t count = I32("a class record");
  // Each name takes at least one byte, which bounds the count by the bytes left.
  if (count < 0 || static_cast<std::size_t>(count) > limits_.maxMembers ||
      static_cast<std::size_t>(count) > Left()) {
    Fail("class " + className + " has a member count of " + std::to_string(count));
  }
  // The check above bounds this reserve, and a count of 0 gives a class without members.
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  std::unordered_set<std::string> seen;
  for (std::int32_t i = 0; i < count; ++i) {
    names.push_back(Text("a member name"));
    if (!seen.insert(names.back()).second) {
      Fail("class " + className + " has two members named " + names.back());
    }
  }
  return names;
}

// The additional information that follows a member type kind.
MemberType StreamParser::TypeInfo(BinaryType binaryType) {
  MemberType type;
  type.binaryType = binaryType;
  switch (binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      type.primitive = PrimitiveTypeByte("a member type");
      break;
    case BinaryType::SystemClass:
      type.className = Text("a member's class name");
      break;
    case BinaryType::Class: {
      type.className = Text("a member's class name");
      const std::int32_t library = I32("a member's library");
      auto it = libraries_.find(library);
      if (it == libraries_.end()) Fail("library " + std::to_string(library) + " is not defined");
      type.library = it->second;
      break;
    }
    default:
      // The remaining kinds are complete in their kind byte, so nothing is read for them.
      break;
  }
  return type;
}

std::int32_t StreamParser::StringRecord() {
  const std::int32_t id = I32("a string record");
  Object object;
  object.kind = Object::Kind::String;
  // A string takes part in the object count but is not charged to Spend; its length is bounded by
  // the bytes left.
  object.text = Text("a string");
  Define(id, std::move(object));
  return id;
}

std::int32_t StreamParser::ArrayLength(const char* what) {
  const std::int32_t length = I32(what);
  // Zero passes: an empty array is valid. Negatives are refused before the cast, which would turn
  // them into huge sizes.
  if (length < 0 || static_cast<std::size_t>(length) > limits_.maxArrayLength) {
    Fail("an array length of " + std::to_string(length));
  }
  return length;
}

std::int32_t StreamParser::BinaryArrayRecord() {
  const std::int32_t id = I32("an array record");
  ArrayLayout layout;
  const std::uint8_t shape = U8("an array record");
  if (shape > 5) Fail("unknown array shape " + std::to_string(shape));
  layout.shape = static_cast<ArrayShape>(shape);
  const std::int32_t rank = I32("an array record");
  // 32 is the most dimensions a .NET array can have.
  if (rank < 1 || rank > 32) Fail("an array of rank " + std::to_string(rank));
  std::size_t total = 1;
  for (std::int32_t i = 0; i < rank; ++i) {
    const std::int32_t length = ArrayLength("an array record");
    layout.lengths.push_back(length);
    // Bounded by maxArrayLength at each step, so the product cannot overflow.
    total *= static_cast<std::size_t>(length);
    // Each length may pass on its own and the product still fail: with the default cap of
    // 1,048,576, 2,048 by 1,024 gives 2,097,152. A zero dimension makes the total 0.
    if (total > limits_.maxArrayLength) Fail("an array of more than the allowed elements");
  }
  // The shapes from SingleOffset on carry a lower bound for each dimension, after all the lengths.
  // The bounds are signed and not restricted.
  if (shape >= static_cast<std::uint8_t>(ArrayShape::SingleOffset)) {
    for (std::int32_t i = 0; i < rank; ++i) layout.lowerBounds.push_back(I32("an array record"));
  }
  // It also makes one-dimensional arrays of different lengths compare equal in ArrayRecord, so
  // that they can share a layout.
  if (rank == 1) layout.lengths.clear();  // one dimension: the element count says it
  const std::uint8_t kind = U8("an array record");
  if (kind > 7) Fail("unknown element type kind " + std::to_string(kind));
  layout.elementType = TypeInfo(static_cast<BinaryType>(kind));
  return ArrayRecord(id, std::move(layout), total);
}

std::int32_t StreamParser::SingleArrayRecord(RecordType type) {
  const std::int32_t id = I32("an array record");
  const std::int32_t length = ArrayLength("an array record");
  ArrayLayout layout;
  // Only the primitive form has a type byte after the length; for the other two the record type
  // alone gives the element type.
  if (type == RecordType::ArraySinglePrimitive) {
    layout.elementType = MemberType::Primitive(PrimitiveTypeByte("an array record"));
  } else if (type == RecordType::ArraySingleString) {
    layout.elementType = MemberType::String();
  } else {
    layout.elementType.binaryType = BinaryType::Object;
  }
  return ArrayRecord(id, std::move(layout), static_cast<std::size_t>(length));
}

// Defines the array, then reads its elements. Arrays of the same layout share it: a stream of
// small arrays holds a handful of layouts, not one per array.
std::int32_t StreamParser::ArrayRecord(std::int32_t id, ArrayLayout layout, std::size_t length) {
  std::shared_ptr<const ArrayLayout> shared;
  for (const auto& known : layouts_) {
    // Compares contents, not pointers. A layout is added only when nothing matched, so at most one
    // entry can match.
    if (*known == layout) shared = known;
  }
  if (!shared) {
    shared = std::make_shared<const ArrayLayout>(std::move(layout));
    // Once the list is full, an array with a new layout keeps one of its own; it works the same
    // and is only not shared.
    if (layouts_.size() < kLayoutsShared) layouts_.push_back(shared);
  }
  Object object;
  object.kind = Object::Kind::Array;
  object.layout = shared;
  const ObjectIndex index = Define(id, std::move(object));
  std::vector<Value> elements = Elements(length, shared->elementType);
  // Looked up again by index, because nested records may have moved the objects while the elements
  // were read.
  graph_.objects[index].values = std::move(elements);
  return id;
}

// --- Values -----------------------------------------------------------------------------------

// The record that stands for one value where no primitive type is declared.
Slot StreamParser::ReadSlot() {
  // A library may come before any record that needs it, even between values.
  while (Left() > 0 && bytes_[pos_] == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
    // The loop only peeked at the type byte, and Library starts at the id behind it.
    ++pos_;
    Library();
  }
  const std::uint8_t type = U8("a value");
  switch (static_cast<RecordType>(type)) {
    case RecordType::ObjectNull:
      return {Value::Null(), 1};
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
      // Type 13 is ObjectNullMultiple256, whose count is one byte; the other form takes four.
      const std::int32_t count = type == 13 ? U8("a run of nulls") : I32("a run of nulls");
      // A count of 0 must not pass: a slot with `nulls` at 0 means a real value, so Elements would
      // add one null for an empty run.
      if (count < 1) Fail("a run of " + std::to_string(count) + " nulls");
      return {Value::Null(), static_cast<std::size_t>(count)};
    }
    case RecordType::MemberPrimitiveTyped:
      return {Primitive(static_cast<std::uint8_t>(PrimitiveTypeByte("a primitive value"))), 0};
    case RecordType::MemberReference: {
      const std::int32_t id = I32("a reference");
      // Stored as 32 unsigned bits, so that a negative id survives: -5 becomes 4294967291, and
      // Resolve casts it back to -5.
      return {Value::Link(static_cast<std::uint32_t>(id)), 0};
    }
    default: {
      // An object defined in place gives the same kind of link as a reference to it, so later code
      // need not tell them apart.
      const std::int32_t id = Record(type);
      return {Value::Link(static_cast<std::uint32_t>(id)), 0};
    }
  }
}

Value StreamParser::ReadMember(const ClassInfo& info, std::size_t member) {
  // A member declared primitive is stored bare, without a record type byte. When the class came
  // without member types, each member brings its own record.
  if (!info.memberTypes.empty() && info.memberTypes[member].binaryType == BinaryType::Primitive) {
    return Primitive(static_cast<std::uint8_t>(info.memberTypes[member].primitive));
  }
  Slot slot = ReadSlot();
  // One null is a valid member, but a run may not stretch over several members; only Elements
  // spreads runs.
  if (slot.nulls > 1) Fail("a run of nulls stands for member " + info.memberNames[member]);
  return slot.value;
}

PrimitiveType StreamParser::PrimitiveTypeByte(const char* what) {
  const std::uint8_t type = U8(what);
  // With Null, String and unknown numbers refused here, a type without a fixed size can only be
  // Char or Decimal, which Primitive relies on.
  if (!IsValueType(type)) Fail("primitive type " + std::to_string(type) + " in " + what);
  return static_cast<PrimitiveType>(type);
}

Value StreamParser::Primitive(std::uint8_t type) {
  Value value;
  value.kind = Value::Kind::Primitive;
  value.type = static_cast<PrimitiveType>(type);
  if (const std::size_t size = FixedSize(value.type); size > 0) {
    // Kept as raw bits without sign extension: an Int16 of -1 is stored as 0xFFFF.
    value.bits = Raw(size, "a primitive value");
  } else if (value.type == PrimitiveType::Char) {
    // One UTF-16 unit, written as its UTF-8 sequence: at most three bytes.
    const std::string_view rest(reinterpret_cast<const char*>(bytes_.data() + pos_), Left());
    const std::size_t length = Utf8::SequenceAt(rest);
    // A four-byte sequence stands for a code point above U+FFFF, which takes two UTF-16 units and
    // so does not fit one Char.
    if (length == 0 || length == 4) Fail("a Char that is not one UTF-8 sequence of a UTF-16 unit");
    const std::uint32_t lead = bytes_[pos_];
    // The shift drops the length marker of the lead byte, leaving five bits for two bytes and four
    // for three. E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (bytes_[pos_ + i] & 0x3Fu);
    value.bits = cp;
    pos_ += length;
  } else {  // Decimal, written as its text
    // The value holds an index into graph_.texts, taken before the push so that it names the new
    // entry.
    value.bits = graph_.texts.size();
    graph_.texts.push_back(Text("a Decimal"));
  }
  return value;
}

std::vector<Value> StreamParser::Elements(std::size_t length, const MemberType& elementType) {
  Spend(length);
  std::vector<Value> elements;
  if (elementType.binaryType == BinaryType::Primitive) {
    // Fixed-size elements must all be there; this also bounds the allocation by the input.
    const std::size_t size = FixedSize(elementType.primitive);
    // A type without a fixed size counts as one byte an element, the least it can take.
    Need(length * (size == 0 ? 1 : size), "an array's elements");
    elements.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      elements.push_back(Primitive(static_cast<std::uint8_t>(elementType.primitive)));
    }
    return elements;
  }
  // The bytes left cannot bound this reserve, since five bytes may stand for a long run of nulls;
  // the array cap and Spend do.
  elements.reserve(length);
  while (elements.size() < length) {
    const Slot slot = ReadSlot();
    // The loop condition keeps the difference above zero. With 5 elements declared and 2 read, a
    // run of 4 exceeds the 3 open places and fails.
    if (slot.nulls > length - elements.size()) Fail("a run of nulls runs past its array's end");
    if (slot.nulls == 0) {
      elements.push_back(slot.value);
    } else {
      elements.insert(elements.end(), slot.nulls, Value::Null());
    }
  }
  return elements;
}

void StreamParser::Spend(std::size_t values) {
  values_ += values;
  // The single amount is tested as well as the sum, since a huge amount could wrap the sum to a
  // small number.
  if (values > limits_.maxValues || values_ > limits_.maxValues) {
    Fail("the stream holds more than " + std::to_string(limits_.maxValues) + " values");
  }
}

ObjectIndex StreamParser::Define(std::int32_t id, Object object) {
  // Negative ids pass; the writer in this directory gives them to inline values.
  if (id == 0) Fail("an object with id 0");
  if (graph_.objects.size() >= limits_.maxObjects) {
    Fail("the stream holds more than " + std::to_string(limits_.maxObjects) + " objects");
  }
  object.streamId = id;
  const auto index = static_cast<ObjectIndex>(graph_.objects.size());
  // A repeated id is not noticed here: both entries go in, and IndexIds finds them side by side
  // after sorting.
  byId_.emplace_back(id, index);
  graph_.objects.push_back(std::move(object));
  return index;
}

// Sorts the ids, so that links find their objects; an id defined twice is found here.
void StreamParser::IndexIds() {
  std::sort(byId_.begin(), byId_.end());
  const auto twice = std::adjacent_find(
      byId_.begin(), byId_.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
  if (twice != byId_.end()) {
    throw ParseError{"object " + std::to_string(twice->first) + " is defined twice"};
  }
}

std::optional<ObjectIndex> StreamParser::IndexOf(std::int32_t id) const {
  // Index 0 is the lowest a pair can have, so the search lands on the entry with this id, or on
  // the next larger id when there is none.
  const auto it = std::lower_bound(byId_.begin(), byId_.end(), std::pair{id, ObjectIndex{0}});
  if (it == byId_.end() || it->first != id) return std::nullopt;
  return it->second;
}

// Links carry stream ids while the stream is read, since a reference may name an object that
// comes later; once every object is known they become indexes.
void StreamParser::Resolve(ObjectGraph& graph) const {
  for (Object& object : graph.objects) {
    for (Value& value : object.values) {
      if (!value.IsObject()) continue;
      const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits));
      const std::optional<ObjectIndex> index = IndexOf(id);
      if (!index) {
        throw ParseError{"object " + std::to_string(object.streamId) + " refers to object " +
                         std::to_string(id) + ", which the stream never defines"};
      }
      // The id is overwritten in place, so this pass may run only once: a second would take
      // indexes for ids.
      value.bits = *index;
    }
  }
}

}  // namespace

ReadResult Reader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  ReadResult result;
  try {
    // The graph is set only when Run returns. On a throw the half-built graph goes away with the
    // parser, and the result holds just the error.
    result.graph = StreamParser(bytes, limits).Run();
  } catch (const ParseError& e) {
    result.error = e.message;
  } catch (const std::bad_alloc&) {
    result.error = "the stream needs more memory than there is";
  }
  return result;
}

}  // namespace quillmoor::platform::nrbf
