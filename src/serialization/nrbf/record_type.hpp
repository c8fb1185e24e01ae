#pragma once

#include <cstddef>
#include <cstdint>

#include "serialization/nrbf/object_graph.hpp"

namespace quillmoor::platform::nrbf {

// RecordTypeEnumeration: the first byte of every record of a stream.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// Bytes of a primitive value in a stream; 0 for those of variable length (Char, Decimal) and
// for the types that are not values (Null, String, unassigned numbers).
constexpr std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

// A primitive type that a value can have: every one but Null, String and unassigned numbers.
constexpr bool IsValueType(std::uint8_t type) {
  return type >= 1 && type <= 16 && type != 4;
}

}  // namespace quillmoor::platform::nrbf
