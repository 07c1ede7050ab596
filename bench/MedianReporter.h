#pragma once
// Prints as usual and keeps each benchmark's median time, for the ratios a
// benchmark prints against its baseline.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> median;
};
