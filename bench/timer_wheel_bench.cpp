// The timing wheel against a binary-heap timer queue, on the same deadlines: add
// every timer, cancel a random half, then tick in 20 ms steps until the rest have
// run. Each phase is timed on its own; the summary prints heap / wheel per phase.
// Each structure lives across the iterations of its benchmark, as the game's
// wheels live for the whole run. Its first round, in memory neither structure
// has touched yet, mostly times the system handing out fresh pages; it runs
// before the measured rounds and is reported apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/timer/TimerHelper.h"

namespace {

struct Workload {
  std::vector<int> delays;     // ms, uniform over 0..60 s
  std::vector<int> cancelled;  // the k-th timer added as k, a random half, in random order
};

const Workload& workload(int n) {
  static std::map<int, Workload> cache;
  auto [it, fresh] = cache.try_emplace(n);
  if (fresh) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, 60000);
    for (int i = 0; i < n; ++i) it->second.delays.push_back(delay(rng));
    std::vector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    it->second.cancelled.assign(ids.begin(), ids.begin() + n / 2);
  }
  return it->second;
}

// The baseline: a binary heap of (deadline, id); cancelling records the id, and a
// cancelled entry is dropped when it surfaces. Ids are handed out as the wheel does.
class HeapTimerQueue {
 public:
  int add(int delay) {
    int sn = ++nextSn_;
    heap_.emplace(now_ + delay, sn);
    return sn;
  }
  void del(int sn) { cancelled_.insert(sn); }
  template <class Fire>
  void tick(int ms, Fire fire) {
    now_ += ms;
    while (!heap_.empty() && heap_.top().first <= now_) {
      int sn = heap_.top().second;
      heap_.pop();
      if (cancelled_.erase(sn) == 0) fire(sn);
    }
  }

 private:
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
  std::unordered_set<int> cancelled_;
  int nextSn_ = 0;
  int now_ = 0;
};

struct Phases {
  double add = 0, cancel = 0, expire = 0;  // seconds, summed over iterations
  long iterations = 0;
};

std::map<std::pair<std::string, int>, Phases> results;
std::map<std::pair<std::string, int>, Phases> firstRounds;

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

template <class Queue, class Scenario>
void runPhases(benchmark::State& state, const char* kind, Queue& queue, Scenario scenario) {
  const int n = static_cast<int>(state.range(0));
  const Workload& w = workload(n);
  Phases& p = results[{kind, n}];
  Phases& first = firstRounds[{kind, n}];
  if (first.iterations == 0) {
    first = scenario(queue, w);
    first.iterations = 1;
  }
  for (auto _ : state) {
    Phases once = scenario(queue, w);
    p.add += once.add;
    p.cancel += once.cancel;
    p.expire += once.expire;
    ++p.iterations;
    state.SetIterationTime(once.add + once.cancel + once.expire);
  }
  double it = static_cast<double>(p.iterations);
  state.counters["add_ns"] = p.add / it / n * 1e9;
  state.counters["cancel_ns"] = p.cancel / it / (n / 2) * 1e9;
  state.counters["expire_ns"] = p.expire / it / (n - n / 2) * 1e9;
}

void BM_Wheel(benchmark::State& state) {
  Game::Runtime::TimerHelper wheel;
  wheel.init();
  runPhases(state, "wheel", wheel, [](Game::Runtime::TimerHelper& h, const Workload& w) {
    Phases t;
    long fired = 0;
    auto handler = [&fired](int) { return ++fired, false; };
    auto start = Clock::now();
    int before = h.add(w.delays[0], 0, handler) - 1;
    for (std::size_t i = 1; i < w.delays.size(); ++i) h.add(w.delays[i], 0, handler);
    t.add = since(start);
    start = Clock::now();
    for (int k : w.cancelled) h.del(before + k);
    t.cancel = since(start);
    const long live = static_cast<long>(w.delays.size() - w.cancelled.size());
    start = Clock::now();
    while (fired < live) h.tick(0.02f);
    t.expire = since(start);
    benchmark::DoNotOptimize(fired);
    return t;
  });
}

void BM_Heap(benchmark::State& state) {
  HeapTimerQueue heap;
  runPhases(state, "heap", heap, [](HeapTimerQueue& q, const Workload& w) {
    Phases t;
    long fired = 0;
    auto start = Clock::now();
    int before = q.add(w.delays[0]) - 1;
    for (std::size_t i = 1; i < w.delays.size(); ++i) q.add(w.delays[i]);
    t.add = since(start);
    start = Clock::now();
    for (int k : w.cancelled) q.del(before + k);
    t.cancel = since(start);
    const long live = static_cast<long>(w.delays.size() - w.cancelled.size());
    start = Clock::now();
    while (fired < live) q.tick(20, [&fired](int) { ++fired; });
    t.expire = since(start);
    benchmark::DoNotOptimize(fired);
    return t;
  });
}

BENCHMARK(BM_Wheel)->Arg(10'000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Heap)->Arg(10'000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wheel)->Arg(1'000'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Heap)->Arg(1'000'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void printTable(const char* title, const std::map<std::pair<std::string, int>, Phases>& table) {
  std::printf("\n%s\n%9s  %-11s %12s %12s %11s\n", title, "timers", "phase", "wheel ns", "heap ns", "heap/wheel");
  for (int n : {10'000, 1'000'000}) {
    auto wheel = table.find({"wheel", n});
    auto heap = table.find({"heap", n});
    if (wheel == table.end() || heap == table.end()) continue;
    const Phases& a = wheel->second;
    const Phases& b = heap->second;
    auto row = [&](const char* phase, double wheelSecs, double heapSecs, int per) {
      double wns = wheelSecs / a.iterations / per * 1e9;
      double hns = heapSecs / b.iterations / per * 1e9;
      std::printf("%9d  %-11s %12.1f %12.1f %10.2fx\n", n, phase, wns, hns, hns / wns);
    };
    row("add", a.add, b.add, n);
    row("cancel", a.cancel, b.cancel, n / 2);
    row("add+cancel", a.add + a.cancel, b.add + b.cancel, n);
    row("expire", a.expire, b.expire, n - n / 2);
    row("all phases", a.add + a.cancel + a.expire, b.add + b.cancel + b.expire, n);
  }
}

void printSummary() {
  printTable("Measured rounds, in memory each structure has used before:", results);
  printTable("First round, in fresh memory:", firstRounds);
  std::printf(
      "(add per timer added, cancel per timer cancelled, expire per timer run, "
      "add+cancel and all phases per timer added)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
