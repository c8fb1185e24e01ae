#pragma once

#include <cstdint>
#include <vector>

#include "serialization/nrbf/object_graph.hpp"

namespace quillmoor::platform::nrbf {

// Writes an object graph as one [MS-NRBF] serialization stream, the way the .NET writer lays it
// out: the root first, then every other object after its first link, in order of first link
// (breadth first); strings and value-type objects in place where first linked; a second link
// to an object as a reference. Ids come from one counter, as .NET's do: every link to an object
// takes the next number, which a new object keeps and a second link spends on nothing (a link to
// the object linked just before takes none); value types take the number negated; libraries
// take theirs just before the first record that names them. An object whose class description
// was already written reuses it. Classes are
// written with member types; runs of null array elements are written as one record.
// Texts that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
class Writer {
 public:
  static std::vector<std::uint8_t> Write(const ObjectGraph& graph);  // the stream of graph.root
};

}  // namespace quillmoor::platform::nrbf
