#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "serialization/nrbf/object_graph.hpp"

namespace quillmoor::platform::nrbf {

// Caps on what one stream may make the reader hold. Every length and count is checked against
// these and against the bytes left before anything is allocated or read.
struct ReadLimits {
  // A save file of 1,000 levels holds some 15,000 objects and 40,000 values; these leave a
  // wide margin and still bound what a hostile stream can make us hold (16 bytes a value).
  std::size_t maxObjects = std::size_t{1} << 20;      // objects with ids: classes, strings, arrays
  std::size_t maxValues = std::size_t{1} << 20;       // member values and array elements in all
  std::size_t maxArrayLength = std::size_t{1} << 20;  // elements of one array
  std::size_t maxMembers = 1024;                      // members of one class
  int maxDepth = 64;                                  // records nested inside records
};

struct ReadResult {
  std::optional<ObjectGraph> graph;  // the stream's objects, when it is well formed
  std::string error;                 // otherwise what is wrong and at which byte
};

// Reads one [MS-NRBF] serialization stream into its object graph: the header, libraries,
// classes with or without member types, strings, arrays of every shape, primitives, references
// and runs of nulls, up to the end record (bytes after it are ignored, as the .NET reader does).
// Remote method calls and returns are refused. Never throws.
class Reader {
 public:
  static ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace quillmoor::platform::nrbf
