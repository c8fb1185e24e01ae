#pragma once

#include <cstdint>

namespace quillmoor::bench {

// Every allocation the benchmark process makes is counted here, so that a benchmark can say how
// many its measured part made and how many bytes they asked for.
struct AllocationCount {
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;
  std::uint64_t live = 0;  // bytes held now, as the allocator counts them
  std::uint64_t peak = 0;  // the most held at once since the last ResetPeak()
};
AllocationCount Allocated();
void ResetPeak();  // the peak starts again from what is held now

}  // namespace quillmoor::bench
