#pragma once

#include <cstddef>
#include <initializer_list>

#include "engine/object.hpp"

namespace quillmoor {

// Interface elements are found by their positions among their parents' children: these walk
// such a path and give null as soon as a step finds nothing.

inline platform::Object* ChildOf(platform::Object* parent, std::size_t index) {
  return parent ? parent->child(index) : nullptr;
}

// Follows `path` down from `from`: {1, 0} is child 0 of child 1.
inline platform::Object* PathOf(platform::Object* from, std::initializer_list<std::size_t> path) {
  for (const std::size_t index : path) from = ChildOf(from, index);
  return from;
}

template <class T>
T* PartOf(platform::Object* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace quillmoor
