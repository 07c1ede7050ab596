#pragma once
// Exact heap allocation counts for benchmarks: every operator new in the
// process is counted once bench-support is linked.
#include <cstdio>
#include <functional>

namespace BenchSupport {

class HeapAllocations {
 public:
  // Allocations in the process so far.
  static long Count();
  // Allocations made while `work` runs once.
  static long During(const std::function<void()>& work);
  // Prints "label: N allocations per <unit> over R (goal G)" and returns N (a mean, R runs of `work`).
  static double PrintPer(const char* label, const char* unit, int runs, long goal,
                         const std::function<void()>& work);
};

}  // namespace BenchSupport
