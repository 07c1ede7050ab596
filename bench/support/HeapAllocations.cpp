/*
 * Turns the allocation counter into per-run figures: PrintPer repeats the work inside During,
 * which subtracts two readings of Count, then prints and returns the mean.
 */
#include "support/HeapAllocations.h"

#include "support/AllocationCounter.h"

namespace BenchSupport {

long HeapAllocations::Count() { return TestSupport::AllocationCounter::Count(); }

long HeapAllocations::During(const std::function<void()>& work) {
  const long before = Count();
  work();
  return Count() - before;
}

double HeapAllocations::PrintPer(const char* label, const char* unit, int runs, long goal,
                                 const std::function<void()>& work) {
  const long total = During([&] {
    for (int i = 0; i < runs; ++i) work();
  });
  // With no runs the mean is 0, avoiding a division by zero.
  const double per = runs > 0 ? static_cast<double>(total) / runs : 0;
  std::printf("%s: %.3f heap allocations per %s (%ld over %d; goal %ld)\n", label, per, unit, total, runs, goal);
  return per;
}

}  // namespace BenchSupport
