/*
 * Replaces the global new and delete with malloc and free that keep one shared tally; callers get
 * copies and subtract two of them to measure a stretch of work.
 */
#include "allocation_count.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
quillmoor::bench::AllocationCount counted;

void Freed(void* p) {
  // The size must be read before the free; it is the usable size, as added in new.
  if (p != nullptr) counted.live -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

quillmoor::bench::AllocationCount quillmoor::bench::Allocated() {
  return counted;
}

void quillmoor::bench::ResetPeak() {
  counted.peak = counted.live;
}

void* operator new(std::size_t size) {
  ++counted.allocations;
  counted.bytes += size;
  // malloc(0) may return null, which here would throw.
  if (void* p = std::malloc(size ? size : 1)) {
    counted.live += malloc_usable_size(p);
    counted.peak = std::max(counted.peak, counted.live);
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  Freed(p);
}

void operator delete(void* p, std::size_t) noexcept {
  Freed(p);
}
