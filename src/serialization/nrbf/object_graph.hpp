#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor::platform::nrbf {

// The objects of one [MS-NRBF] serialization stream, as a graph: classes with their member
// values, strings and arrays, linked by index. Stream object ids, library ids and record kinds
// are details of the bytes: the reader resolves them into this graph and the writer assigns
// them afresh.

// PrimitiveTypeEnumeration: the type of a primitive member value or array element.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryTypeEnumeration: the kind of a member's declared type.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The declared type of a class member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
  std::string className;                          // SystemClass and Class only
  std::string library;                            // Class only: the full library name

  static MemberType Primitive(PrimitiveType type);
  static MemberType PrimitiveArray(PrimitiveType type);
  static MemberType String();
  static MemberType StringArray();
  static MemberType SystemClass(std::string name);
  static MemberType Class(std::string name, std::string library);

  bool operator==(const MemberType&) const = default;
};

using ObjectIndex = std::uint32_t;  // position in ObjectGraph::objects

// A member value or an array element: null, a primitive, or a link to another object.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Null;  // for primitives
  // Primitives: the value's little-endian bytes, zero-extended (Char: the code point; Decimal:
  // an index into ObjectGraph::texts). Objects: the ObjectIndex.
  std::uint64_t bits = 0;

  static Value Null() { return {}; }
  static Value Boolean(bool value);
  static Value Int32(std::int32_t value);
  static Value Single(float value);
  static Value Link(ObjectIndex object);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool IsObject() const { return kind == Kind::Object; }
  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const;
  float AsSingle() const;
  ObjectIndex AsObject() const { return static_cast<ObjectIndex>(bits); }
};

// A class as a stream describes it: name, library and members, shared by every object written
// with the same description.
struct ClassInfo {
  std::string name;                      // full type name, generic arguments included
  std::string library;                   // full library name; empty for the base library
  std::vector<std::string> memberNames;  // in stream order
  std::vector<MemberType> memberTypes;   // one per member; empty when the stream gave none

  bool operator==(const ClassInfo&) const = default;
};

// How an array lays out its dimensions (BinaryArrayTypeEnumeration).
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// How an array holds its elements: their declared type and its dimensions. Arrays of one
// dimension, nearly all of them, leave `lengths` empty (their length is their element count), so
// those of one element type share one layout.
struct ArrayLayout {
  MemberType elementType;
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;      // one per dimension; empty: one, of every element
  std::vector<std::int32_t> lowerBounds;  // arrays of an offset shape

  bool operator==(const ArrayLayout&) const = default;
};

// One object of the graph. Kept small: a stream may hold a million of them, a string record
// taking six bytes.
struct Object {
  enum class Kind : std::uint8_t { Class, String, Array };

  Kind kind = Kind::Class;
  // Written in place where it is first linked, under a negative id, as value types (structs)
  // are. Other objects but strings are written after their first link, in order of first link.
  bool inlineValue = false;
  std::int32_t streamId = 0;                   // the id the stream gave it (set by the reader)
  std::shared_ptr<const ClassInfo> classInfo;  // classes
  std::shared_ptr<const ArrayLayout> layout;   // arrays
  std::vector<Value> values;                   // class members in member order, or array elements
  std::string text;                            // strings: UTF-8

  const std::string& ClassName() const;  // a class object's name; empty for the others
  // An array's element type and shape (empty ones for other objects), and its dimensions.
  const MemberType& ElementType() const;
  ArrayShape Shape() const;
  std::size_t Rank() const;
  std::vector<std::int32_t> Lengths() const;
  const std::vector<std::int32_t>& LowerBounds() const;
};

// The graph of one stream. The root is the object the stream was written for.
class ObjectGraph {
 public:
  std::deque<Object> objects;      // a deque: objects stay in place as the graph grows
  std::vector<std::string> texts;  // Decimal values, as their text
  ObjectIndex root = 0;

  ObjectIndex Add(Object object);           // appends, and gives its index
  ObjectIndex AddString(std::string text);  // a new string object
  ObjectIndex AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values);
  // A single-dimension array of `elementType` elements.
  ObjectIndex AddArray(MemberType elementType, std::vector<Value> elements);
  // An array of any layout; a layout of one dimension should leave its lengths empty.
  ObjectIndex AddArray(std::shared_ptr<const ArrayLayout> layout, std::vector<Value> elements);
};

}  // namespace quillmoor::platform::nrbf
