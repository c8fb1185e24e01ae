/*
 * Writes an ObjectGraph as a stream, breadth first from its root. Run takes objects from a queue;
 * WriteValue puts strings and inline values in place at their first link, and writes other objects
 * as references, queueing those not yet written. Link hands out ids in the order links are met,
 * from a counter shared with libraries, so the order of calls decides the numbers in the output.
 * An object must be linked before WriteObject needs its id, and its libraries declared before its
 * record starts.
 */
#include "serialization/nrbf/writer.hpp"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/utf8.hpp"
#include "serialization/nrbf/record_type.hpp"

namespace quillmoor::platform::nrbf {
namespace {

// Whether a class is written with its member types: always, unless the description lacks them.
// A class without members has none to give and takes the typed form.
bool Typed(const ClassInfo& info) {
  // WriteClass and WriteClassMetadata both ask this, and must get the same answer: the metadata
  // tells a reader whether primitive members follow bare or as records.
  return info.memberTypes.size() == info.memberNames.size();
}

// Good for one graph: Run moves the bytes out. It refers to the graph and to class descriptions
// inside it, so the graph must stay alive and unchanged meanwhile.
class StreamWriter {
 public:
  explicit StreamWriter(const ObjectGraph& graph)
      : graph_(graph), ids_(graph.objects.size(), 0), written_(graph.objects.size(), false) {}

  std::vector<std::uint8_t> Run();

 private:
  // Bytes.
  void U8(std::uint8_t byte) { out_.push_back(byte); }
  void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
  void I32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
  void Raw(std::uint64_t bits, std::size_t count);
  void Text(std::string_view text);

  // Ids and libraries.
  std::int32_t Link(ObjectIndex index);
  // Meaningful only after Link has given the object an id; until then it is 0.
  std::int32_t Id(ObjectIndex index) const { return ids_[index]; }
  // at throws for a name without an id, so DeclareLibrary must have seen the name first.
  std::int32_t LibraryId(const std::string& library) const { return libraries_.at(library); }
  void DeclareLibrary(const std::string& library);
  void DeclareLibraries(const Object& object);

  // Records.
  void WriteObject(ObjectIndex index);
  void WriteClass(ObjectIndex index);
  void WriteClassMetadata(ObjectIndex index, const ClassInfo& info);
  void WriteArray(ObjectIndex index);
  void WriteTypeInfo(const MemberType& type);
  void WriteValue(const Value& value);
  void WritePrimitive(const Value& value, PrimitiveType type);
  void WriteElements(const Object& array);

  const ObjectGraph& graph_;
  std::vector<std::uint8_t> out_;
  std::vector<std::int32_t> ids_;  // per object; 0 until it gets one
  // Set when an object's record starts, not when it ends. WriteValue chooses between a record in
  // place and a reference by it.
  std::vector<bool> written_;
  std::deque<ObjectIndex> queue_;  // linked, to be written at the top level
  std::int32_t nextId_ = 1;
  std::optional<ObjectIndex> previous_;  // the object linked last, unless a library came after
  std::unordered_map<std::string, std::int32_t> libraries_;
  // Class descriptions already written, with the id of the object that carried each.
  std::unordered_map<const ClassInfo*, std::int32_t> metadataByPointer_;
  // The same descriptions as a list, to be compared by content when the pointer is not known.
  std::vector<std::pair<const ClassInfo*, std::int32_t>> metadata_;
};

void StreamWriter::Raw(std::uint64_t bits, std::size_t count) {
  // Low byte first, and only `count` bytes: 300 in four bytes is 2C 01 00 00.
  for (std::size_t i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void StreamWriter::Text(std::string_view text) {
  if (!Utf8::IsValid(text)) {
    // Starts over with the repaired text, so that the length prefix counts the bytes really
    // written.
    Text(Utf8::Repaired(text));
    return;
  }
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits a byte, low group first, with the top bit set while more follow: 300 gives AC, then
  // 300 >> 7 = 2 gives 02.
  while (length >= 0x80) {
    U8(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  U8(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), text.begin(), text.end());
}

// The .NET writer asks for an id at every link and counts every ask, so a link to an object
// written already spends an id on nothing; only a link to the very object linked just before is
// not counted. A value type takes the count negated and is not remembered as the last.
std::int32_t StreamWriter::Link(ObjectIndex index) {
  if (graph_.objects[index].inlineValue) {
    // With the counter at 5 the object gets -5 and the counter moves to 6. A second link to it
    // spends nothing.
    if (ids_[index] == 0) ids_[index] = -nextId_++;
    return ids_[index];
  }
  if (previous_ == index) return ids_[index];
  // Links to A, B and A again take 1, 2 and 3, but the third still returns 1, and the next new
  // object gets 4.
  const std::int32_t id = nextId_++;
  if (ids_[index] == 0) ids_[index] = id;
  previous_ = index;
  return ids_[index];
}

void StreamWriter::DeclareLibrary(const std::string& library) {
  // An empty name marks a type without a library of its own; it gets neither an id nor a record.
  if (library.empty() || libraries_.contains(library)) return;
  const std::int32_t id = nextId_++;
  // The library has taken a number in between, so the next link counts even if it names the same
  // object as the last one.
  previous_.reset();
  libraries_.emplace(library, id);
  Record(RecordType::BinaryLibrary);
  I32(id);
  Text(library);
}

// Library records cannot stand inside a record, so every library that an object's record names
// is written before the record starts.
void StreamWriter::DeclareLibraries(const Object& object) {
  if (object.kind == Object::Kind::Array) {
    DeclareLibrary(object.ElementType().library);
  } else if (object.kind == Object::Kind::Class) {
    DeclareLibrary(object.classInfo->library);
    // Member types count too, since WriteTypeInfo writes their library ids in the middle of the
    // record, where none can be declared any more.
    for (const MemberType& type : object.classInfo->memberTypes) DeclareLibrary(type.library);
  }
}

std::vector<std::uint8_t> StreamWriter::Run() {
  Record(RecordType::SerializedStreamHeader);
  // The first link of all, so the root takes number 1, which the header needs before the root's
  // record exists.
  I32(Link(graph_.root));
  I32(-1);  // header id
  I32(1);   // format version 1.0
  I32(0);
  queue_.push_back(graph_.root);
  while (!queue_.empty()) {
    const ObjectIndex next = queue_.front();
    queue_.pop_front();
    // An object linked several times before its turn is queued each time; the later entries are
    // skipped here.
    if (!written_[next]) WriteObject(next);
  }
  Record(RecordType::MessageEnd);
  return std::move(out_);
}

void StreamWriter::WriteObject(ObjectIndex index) {
  written_[index] = true;  // before its values, so a link back to it becomes a reference
  const Object& object = graph_.objects[index];
  // For an object written in place, these records land between two values of its parent, where the
  // reader's ReadSlot accepts them.
  DeclareLibraries(object);
  switch (object.kind) {
    case Object::Kind::String:
      Record(RecordType::BinaryObjectString);
      I32(Id(index));
      Text(object.text);
      break;
    case Object::Kind::Class:
      WriteClass(index);
      break;
    case Object::Kind::Array:
      WriteArray(index);
      break;
  }
}

void StreamWriter::WriteClass(ObjectIndex index) {
  const Object& object = graph_.objects[index];
  const ClassInfo& info = *object.classInfo;
  auto known = metadataByPointer_.find(&info);
  if (known == metadataByPointer_.end()) {
    // Equal descriptions may be separate ClassInfo objects. A match by content is entered under
    // the new pointer, so the list is searched once for each such pointer.
    for (const auto& [other, id] : metadata_) {
      if (*other == info) {
        known = metadataByPointer_.emplace(&info, id).first;
        break;
      }
    }
  }
  if (known != metadataByPointer_.end()) {
    Record(RecordType::ClassWithId);
    I32(Id(index));
    // The id of the object that carried the description, not that of the last object of the class.
    I32(known->second);
  } else {
    WriteClassMetadata(index, info);
  }
  const bool typed = Typed(info);
  for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
    // An object with fewer values than its class has members is filled up with nulls, because a
    // reader expects one value for each member name.
    const Value& value = i < object.values.size() ? object.values[i] : Value::Null();
    // Declared primitives go out bare, as the reader's ReadMember expects; anything else starts
    // with a record type.
    if (typed && info.memberTypes[i].binaryType == BinaryType::Primitive) {
      WritePrimitive(value, info.memberTypes[i].primitive);
    } else {
      WriteValue(value);
    }
  }
}

void StreamWriter::WriteClassMetadata(ObjectIndex index, const ClassInfo& info) {
  const bool system = info.library.empty();
  const bool typed = Typed(info);
  if (typed) {
    Record(system ? RecordType::SystemClassWithMembersAndTypes
                  : RecordType::ClassWithMembersAndTypes);
  } else {
    Record(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
  }
  I32(Id(index));
  Text(info.name);
  I32(static_cast<std::int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) Text(name);
  if (typed) {
    // Two loops, because the format puts all the kind bytes before the first piece of additional
    // information.
    for (const MemberType& type : info.memberTypes) U8(static_cast<std::uint8_t>(type.binaryType));
    for (const MemberType& type : info.memberTypes) WriteTypeInfo(type);
  }
  if (!system) I32(LibraryId(info.library));
  // Entered before the members are written, so that a nested object of the same class can already
  // reuse it.
  metadataByPointer_.emplace(&info, Id(index));
  metadata_.emplace_back(&info, Id(index));
}

void StreamWriter::WriteTypeInfo(const MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      U8(static_cast<std::uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      Text(type.className);
      break;
    case BinaryType::Class:
      Text(type.className);
      I32(LibraryId(type.library));
      break;
    default:
      // The other kinds have nothing to add, matching the reader's TypeInfo; a byte written here
      // would shift all that follows.
      break;
  }
}

void StreamWriter::WriteArray(ObjectIndex index) {
  const Object& array = graph_.objects[index];
  const MemberType& elementType = array.ElementType();
  const BinaryType kind = elementType.binaryType;
  const std::size_t rank = array.Rank();
  // The short array records have no room for a shape, a rank or lower bounds, so only a plain
  // one-dimensional array may use them.
  const bool single = array.Shape() == ArrayShape::Single && rank == 1;
  // Taken from the values held, so that the declared length and the elements written agree for one
  // dimension.
  const auto length = static_cast<std::int32_t>(array.values.size());
  if (single &&
      (kind == BinaryType::Primitive || kind == BinaryType::String || kind == BinaryType::Object)) {
    Record(kind == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
           : kind == BinaryType::String  ? RecordType::ArraySingleString
                                         : RecordType::ArraySingleObject);
    I32(Id(index));
    I32(length);
    if (kind == BinaryType::Primitive) U8(static_cast<std::uint8_t>(elementType.primitive));
  } else {
    Record(RecordType::BinaryArray);
    I32(Id(index));
    U8(static_cast<std::uint8_t>(array.Shape()));
    I32(static_cast<std::int32_t>(rank));
    // One dimension holds what the array holds; more must multiply out to it.
    for (std::int32_t dimension : array.Lengths()) I32(rank == 1 ? length : dimension);
    if (array.Shape() >= ArrayShape::SingleOffset) {
      const std::vector<std::int32_t>& lowerBounds = array.LowerBounds();
      // Exactly one bound for each dimension, with 0 where the layout lacks one, since a reader
      // takes the number of bounds from the rank.
      for (std::size_t i = 0; i < rank; ++i) I32(i < lowerBounds.size() ? lowerBounds[i] : 0);
    }
    U8(static_cast<std::uint8_t>(kind));
    WriteTypeInfo(elementType);
  }
  WriteElements(array);
}

void StreamWriter::WriteElements(const Object& array) {
  if (array.ElementType().binaryType == BinaryType::Primitive) {
    for (const Value& value : array.values) WritePrimitive(value, array.ElementType().primitive);
    return;
  }
  // Nulls are counted ahead and written as one record: 1 takes one byte, 2 to 255 take two, and
  // 256 or more take five. Class members get no such runs, as each needs its own record.
  for (std::size_t i = 0; i < array.values.size();) {
    std::size_t nulls = 0;
    while (i + nulls < array.values.size() && array.values[i + nulls].IsNull()) ++nulls;
    if (nulls == 0) {
      // Advances by itself, because `nulls` is 0 in this branch and the step at the end of the
      // loop adds nothing.
      WriteValue(array.values[i++]);
    } else if (nulls == 1) {
      Record(RecordType::ObjectNull);
    } else if (nulls < 256) {
      Record(RecordType::ObjectNullMultiple256);
      U8(static_cast<std::uint8_t>(nulls));
    } else {
      Record(RecordType::ObjectNullMultiple);
      I32(static_cast<std::int32_t>(nulls));
    }
    i += nulls;
  }
}

void StreamWriter::WriteValue(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Null:
      Record(RecordType::ObjectNull);
      return;
    case Value::Kind::Primitive:
      Record(RecordType::MemberPrimitiveTyped);
      U8(static_cast<std::uint8_t>(value.type));
      // The type byte before it is needed because no declaration gives the type here; the value's
      // own type decides the encoding.
      WritePrimitive(value, value.type);
      return;
    case Value::Kind::Object:
      break;
  }
  const ObjectIndex target = value.AsObject();
  const Object& object = graph_.objects[target];
  // Called even when the object is already written, since the call may spend a number, and before
  // WriteObject, which needs the id.
  const std::int32_t id = Link(target);
  // The first link to a string holds the string record itself; a second link to it becomes a
  // reference.
  if (!written_[target] && (object.kind == Object::Kind::String || object.inlineValue)) {
    WriteObject(target);
    return;
  }
  Record(RecordType::MemberReference);
  I32(id);
  // The reference then points forward to a later top-level record, which a reader can resolve only
  // once that record has been read.
  if (!written_[target]) queue_.push_back(target);
}

// A primitive in the declared type's encoding, from the value's bits.
void StreamWriter::WritePrimitive(const Value& value, PrimitiveType type) {
  // Anything but a primitive counts as zero bits, so a null where an Int32 is declared becomes
  // four zero bytes and the layout holds.
  const std::uint64_t bits = value.kind == Value::Kind::Primitive ? value.bits : 0;
  if (const std::size_t size = FixedSize(type); size > 0) {
    Raw(bits, size);
  } else if (type == PrimitiveType::Char) {
    auto cp = static_cast<std::uint32_t>(bits & 0xFFFF);
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    if (cp < 0x80) {
      U8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      // For code points of up to 11 bits: 0xE9 gives C3 A9.
      U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      // Four, six and six bits: 0x20AC gives E2 82 AC, the reverse of what the reader's Primitive
      // does.
      U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  } else if (type == PrimitiveType::Decimal) {
    // For a Decimal the bits are an index into graph_.texts; an index past its end is written as
    // the text 0.
    Text(bits < graph_.texts.size() ? std::string_view(graph_.texts[static_cast<std::size_t>(bits)])
                                    : "0");
  }
}

}  // namespace

std::vector<std::uint8_t> Writer::Write(const ObjectGraph& graph) {
  // Without objects there is no root to link, so the result is no bytes at all, not a header with
  // an end record.
  if (graph.objects.empty()) return {};
  return StreamWriter(graph).Run();
}

}  // namespace quillmoor::platform::nrbf
