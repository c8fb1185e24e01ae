#pragma once

#include <cstdint>

namespace quillmoor::bench {

// Every allocation the benchmark process makes is counted here, so that a benchmark can say how
// many its measured part made and how many bytes they asked for.
struct AllocationCount {
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;
};
AllocationCount Allocated();

}  // namespace quillmoor::bench
