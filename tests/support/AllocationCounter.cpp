/*
 * Backs the global operator new and delete with malloc and free and counts each request in one
 * atomic, even one that then fails.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

namespace TestSupport {

long AllocationCounter::Count() { return allocations.load(); }

}  // namespace TestSupport

// gcc cannot see that the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory, so zero is requested as one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
