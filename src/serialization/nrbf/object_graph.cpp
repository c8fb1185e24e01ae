/*
 * Builds the in-memory graph and reads it back. Static factories make declared types and tagged
 * 64-bit values, and the Add functions append objects to one deque and return their positions. A
 * link is just such a position, so it has meaning only within the graph that returned it. Class
 * descriptions and array layouts are held through shared pointers to const, so many objects can
 * use one.
 */
#include "serialization/nrbf/object_graph.hpp"

#include <utility>

#include "base/compat/bit_cast.hpp"

namespace quillmoor::platform::nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
  return {BinaryType::Primitive, type, {}, {}};
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
  return {BinaryType::PrimitiveArray, type, {}, {}};
}

MemberType MemberType::String() {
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
  // Going through the unsigned type keeps the upper 32 bits zero: -1 is stored as
  // 0x00000000FFFFFFFF, not sign-extended to all ones.
  return {Kind::Primitive, PrimitiveType::Int32, compat::BitCast<std::uint32_t>(value)};
}

Value Value::Single(float value) {
  return {Kind::Primitive, PrimitiveType::Single, compat::BitCast<std::uint32_t>(value)};
}

Value Value::Link(ObjectIndex object) {
  return {Kind::Object, PrimitiveType::Null, object};
}

std::int32_t Value::AsInt32() const {
  // Neither kind nor type is checked here, so test IsPrimitive first: a Single of 1.0f would read
  // as 1065353216.
  return compat::BitCast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

float Value::AsSingle() const {
  return compat::BitCast<float>(static_cast<std::uint32_t>(bits));
}

const std::string& Object::ClassName() const {
  // The result is a reference, so the empty case needs a string that outlives the call.
  static const std::string none;
  return kind == Kind::Class && classInfo ? classInfo->name : none;
}

namespace {
const ArrayLayout& NoLayout() {
  static const ArrayLayout none;
  return none;
}
}  // namespace

const MemberType& Object::ElementType() const {
  return (layout ? *layout : NoLayout()).elementType;
}

ArrayShape Object::Shape() const {
  return layout ? layout->shape : ArrayShape::Single;
}

std::size_t Object::Rank() const {
  // Falls back to 1 without a layout too, so strings and class objects also report one dimension.
  return layout && !layout->lengths.empty() ? layout->lengths.size() : 1;
}

std::vector<std::int32_t> Object::Lengths() const {
  if (layout && !layout->lengths.empty()) return layout->lengths;
  // With no stored lengths the element count is the one dimension: five values give {5}.
  return {static_cast<std::int32_t>(values.size())};
}

const std::vector<std::int32_t>& Object::LowerBounds() const {
  return (layout ? *layout : NoLayout()).lowerBounds;
}

ObjectIndex ObjectGraph::Add(Object object) {
  objects.push_back(std::move(object));
  // The first object gets index 0, which is also the default root.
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
  // Each call allocates its own layout; to share one among many arrays, pass it to the other
  // overload.
  auto layout = std::make_shared<ArrayLayout>();
  layout->elementType = std::move(elementType);
  return AddArray(std::move(layout), std::move(elements));
}

ObjectIndex ObjectGraph::AddArray(std::shared_ptr<const ArrayLayout> layout,
                                  std::vector<Value> elements) {
  Object object;
  object.kind = Object::Kind::Array;
  object.layout = std::move(layout);
  object.values = std::move(elements);
  return Add(std::move(object));
}

}  // namespace quillmoor::platform::nrbf
