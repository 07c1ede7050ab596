#pragma once
// Counts heap allocations through operator new in the whole test process. Its
// library replaces the global allocator with a counting one: only suites that
// count link it (target test-allocation-counter).
namespace TestSupport {

class AllocationCounter {
 public:
  // Allocations so far.
  static long Count();
};

}  // namespace TestSupport
