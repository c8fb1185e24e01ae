/*
 * Builds the parts of an object graph: member types, values and the objects that hold them. The
 * Add methods for strings, classes and arrays each fill in an Object and pass it to Add, whose
 * returned index is what Value::Link stores. Links are indices and not pointers, so they still
 * hold when the list grows and moves its objects.
 */
#include "platform/nrbf/object_graph.hpp"

#include <utility>

#include "platform/compat/bit_cast.hpp"

namespace quillmoor::platform::nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
  return {BinaryType::Primitive, type, {}, {}};
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
  return {BinaryType::PrimitiveArray, type, {}, {}};
}

MemberType MemberType::String() {
  // Null fills the primitive slot for types that have no primitive of their own.
  return {BinaryType::String, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::StringArray() {
  return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::SystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}

MemberType MemberType::Class(std::string name, std::string library) {
  return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}

Value Value::Boolean(bool value) {
  return {Kind::Primitive, PrimitiveType::Boolean, value ? 1u : 0u};
}

Value Value::Int32(std::int32_t value) {
  // Keeps the bit pattern, not the number: -1 is held as 4294967295, and AsInt32 turns it back.
  return {Kind::Primitive, PrimitiveType::Int32, compat::BitCast<std::uint32_t>(value)};
}

Value Value::Single(float value) {
  return {Kind::Primitive, PrimitiveType::Single, compat::BitCast<std::uint32_t>(value)};
}

Value Value::Link(ObjectIndex object) {
  return {Kind::Object, PrimitiveType::Null, object};
}

std::int32_t Value::AsInt32() const {
  return compat::BitCast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// The stored type is not checked, so the caller must know it: 1.0f read through AsInt32 gives
// 1065353216.
float Value::AsSingle() const {
  return compat::BitCast<float>(static_cast<std::uint32_t>(bits));
}

const std::string& Object::ClassName() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return kind == Kind::Class && classInfo ? classInfo->name : none;
}

ObjectIndex ObjectGraph::Add(Object object) {
  objects.push_back(std::move(object));
  return static_cast<ObjectIndex>(objects.size() - 1);
}

ObjectIndex ObjectGraph::AddString(std::string text) {
  Object object;
  object.kind = Object::Kind::String;
  object.text = std::move(text);
  return Add(std::move(object));
}

ObjectIndex ObjectGraph::AddClass(std::shared_ptr<const ClassInfo> info,
                                  std::vector<Value> values) {
  Object object;
  object.kind = Object::Kind::Class;
  object.classInfo = std::move(info);
  object.values = std::move(values);
  return Add(std::move(object));
}

ObjectIndex ObjectGraph::AddArray(MemberType elementType, std::vector<Value> elements) {
  Object object;
  object.kind = Object::Kind::Array;
  object.elementType = std::move(elementType);
  // Taken before the elements are moved away, or the length could read as 0. Three elements give
  // one dimension, {3}.
  object.lengths = {static_cast<std::int32_t>(elements.size())};
  object.values = std::move(elements);
  return Add(std::move(object));
}

}  // namespace quillmoor::platform::nrbf
