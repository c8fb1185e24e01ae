#include "allocation_count.hpp"

#include <cstdlib>
#include <new>

namespace {
quillmoor::bench::AllocationCount counted;
}  // namespace

quillmoor::bench::AllocationCount quillmoor::bench::Allocated() {
  return counted;
}

void* operator new(std::size_t size) {
  ++counted.allocations;
  counted.bytes += size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
