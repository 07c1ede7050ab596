// 1 000 running float tweens advanced by the tween manager, one frame per
// iteration, against the same arithmetic in a plain loop over plain records
// (time gone, share of the duration, the default ease, the value written to
// its slot). The summary prints plain / manager throughput (the goal is at
// least 0.5), the same against a plain loop that also calls a setter per
// value, and plain / manager throughput when every tween has a live target
// (as UI tweens do), which the step looks up only after something went.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "tween/Ease.h"
#include "reflect/Object.h"
#include "tween/TweenManager.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;
// Long enough that no tween ends while the benchmark runs.
constexpr float kDuration = 1e7f;

void PlainLoop(benchmark::State& state) {
  struct Record {
    float from, to, duration;
    double elapsed;
  };
  std::vector<Record> records(kTweens);
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) records[i] = {0, static_cast<float>(i), kDuration, 0};
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      Record& r = records[i];
      r.elapsed += kFrame;
      const float share = Tween::Evaluate(Tween::kDefaultEase, static_cast<float>(r.elapsed / r.duration));
      values[i] = r.from + (r.to - r.from) * share;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The plain loop again, each value handed to a setter of its own as a tween's
// is: what the manager adds beyond a caller's own setters.
void PlainLoopWithSetters(benchmark::State& state) {
  struct Record {
    float from, to, duration;
    double elapsed;
    std::function<void(float)> setter;
  };
  std::vector<Record> records(kTweens);
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i)
    records[i] = {0, static_cast<float>(i), kDuration, 0, [slot = &values[i]](float v) { *slot = v; }};
  for (auto _ : state) {
    for (Record& r : records) {
      r.elapsed += kFrame;
      const float share = Tween::Evaluate(Tween::kDefaultEase, static_cast<float>(r.elapsed / r.duration));
      r.setter(r.from + (r.to - r.from) * share);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void TweenManagerAdvance(benchmark::State& state) {
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i)
    Tween::TweenManager::ToFloat(0, static_cast<float>(i), kDuration, [slot = &values[i]](float v) { *slot = v; });
  for (auto _ : state) {
    Tween::TweenManager::Advance(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  Tween::TweenManager::KillAll(false);
  Tween::TweenManager::Advance(0, 0);
}

void TweenManagerAdvanceWithTargets(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<std::unique_ptr<Reflect::Object>> targets;
  for (int i = 0; i < kTweens; ++i) {
    targets.push_back(std::make_unique<Reflect::Object>());
    Tween::TweenManager::ToFloat(0, static_cast<float>(i), kDuration, [slot = &values[i]](float v) { *slot = v; })
        ->SetTarget(targets.back().get());
  }
  for (auto _ : state) {
    Tween::TweenManager::Advance(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  Tween::TweenManager::KillAll(false);
  Tween::TweenManager::Advance(0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Interleaving spreads a noisy neighbour over both sides; a later flag overrides it.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RegisterBenchmark("PlainLoop", PlainLoop)->Repetitions(9)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("PlainLoopWithSetters", PlainLoopWithSetters)->Repetitions(9)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("TweenManagerAdvance", TweenManagerAdvance)->Repetitions(9)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("TweenManagerAdvanceWithTargets", TweenManagerAdvanceWithTargets)
      ->Repetitions(9)
      ->ReportAggregatesOnly(true);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto plain = reporter.median.find("PlainLoop");
  auto manager = reporter.median.find("TweenManagerAdvance");
  if (plain != reporter.median.end() && manager != reporter.median.end())
    std::printf("1000 tweens a frame: plain loop / tween manager throughput = %.3f (goal >= 0.5)\n",
                plain->second / manager->second);
  auto setters = reporter.median.find("PlainLoopWithSetters");
  if (setters != reporter.median.end() && manager != reporter.median.end())
    std::printf("1000 tweens a frame: plain loop with setters / tween manager throughput = %.3f\n",
                setters->second / manager->second);
  auto targeted = reporter.median.find("TweenManagerAdvanceWithTargets");
  if (plain != reporter.median.end() && targeted != reporter.median.end())
    std::printf("1000 tweens with live targets a frame: plain loop / tween manager throughput = %.3f\n",
                plain->second / targeted->second);
  benchmark::Shutdown();
}
