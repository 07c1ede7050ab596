// Many fighters' trees ticked by the behavior manager: the cost per tree of a
// frame at 1000 trees against 10 (goal within 1.2x: nothing in the manager or
// the trees grows with their number), and the heap allocations per tree tick
// after warm-up (goal 0). Each fighter's tree, loaded from a behavior asset,
// is a selector of sequences: flinch while Hurt, cast a skill on its turn, else
// idle; each behind conditionals on shared variables with lower-priority
// aborts, each action running for several frames. The bench feeds Hurt and
// MyTurn to every tree each frame, staggered so the trees are not in step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "behavior/tasks/Action.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/ClientLayers.h"
#include "support/AllocationCounter.h"

namespace {

using Behavior::TaskStatus;

// Running for `frames` updates after it is entered, then Success; counts its runs into `runs`.
class Act : public Behavior::Action {
 public:
  Act() {
    Port("frames", frames);
    Port("runs", runs);
  }
  void OnStart() override { left_ = frames->Value; }
  TaskStatus OnUpdate() override {
    if (--left_ > 0) return TaskStatus::Running;
    ++runs->Value;
    return TaskStatus::Success;
  }
  Reflect::Ref<Behavior::SharedInt> frames = Behavior::SharedInt::From(1);
  Reflect::Ref<Behavior::SharedInt> runs = Behavior::SharedInt::From(0);

 private:
  int left_ = 0;
};

const char* kFighter = R"({"behavior": "Fighter",
  "variables": [{"name": "Hurt", "type": "SharedBool", "value": false},
                {"name": "MyTurn", "type": "SharedBool", "value": false},
                {"name": "Actions", "type": "SharedInt", "value": 0}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Selector", "children": [
      {"task": "Sequence", "abort": "LowerPriority", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Hurt"}}},
        {"task": "Bench.Act", "name": "Flinch", "inputs": {"frames": 3, "runs": {"variable": "Actions"}}}]},
      {"task": "Sequence", "abort": "LowerPriority", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "MyTurn"}}},
        {"task": "Bench.Act", "name": "Aim", "inputs": {"frames": 2, "runs": {"variable": "Actions"}}},
        {"task": "Bench.Act", "name": "Cast", "inputs": {"frames": 6, "runs": {"variable": "Actions"}}}]},
      {"task": "Sequence", "children": [
        {"task": "Bench.Act", "name": "Idle", "inputs": {"frames": 4, "runs": {"variable": "Actions"}}},
        {"task": "Bench.Act", "name": "Look", "inputs": {"frames": 5, "runs": {"variable": "Actions"}}}]}]}]}})";

struct Fighters {
  explicit Fighters(int count) {
    static const std::unique_ptr<Behavior::ExternalBehavior> asset = [] {
      Game::Runtime::RegisterClientLayers();
      Behavior::TaskTypes::Add<Act>("Bench.Act");
      Engine::SceneManager::CreateScene("Bench");
      return Behavior::ExternalBehavior::Parse(kFighter, "fighter.asset");
    }();
    for (int i = 0; i < count; ++i) {
      auto* tree = (new Engine::GameObject("Fighter"))->AddComponent<Behavior::BehaviorTree>();
      tree->StartWhenEnabled = false;
      tree->SetExternalBehavior(asset.get());
      tree->EnableBehavior();
      trees.push_back({tree, static_cast<Behavior::SharedBool*>(tree->GetVariable("Hurt")),
                       static_cast<Behavior::SharedBool*>(tree->GetVariable("MyTurn")),
                       static_cast<Behavior::SharedInt*>(tree->GetVariable("Actions"))});
    }
  }
  ~Fighters() {
    for (const Fighter& f : trees) Engine::Object::DestroyImmediate(f.tree->gameObject());
  }

  void Frame() {
    for (std::size_t i = 0; i < trees.size(); ++i) {
      const int phase = frame + static_cast<int>(i) * 7;
      trees[i].hurt->Value = phase % 37 == 0;
      trees[i].myTurn->Value = phase % 60 < 10;
    }
    Behavior::BehaviorManager::instance()->Tick();
    ++frame;
  }
  long Actions() const {
    long total = 0;
    for (const Fighter& f : trees) total += f.actions->Value;
    return total;
  }

  struct Fighter {
    Behavior::BehaviorTree* tree;
    Behavior::SharedBool* hurt;
    Behavior::SharedBool* myTurn;
    Behavior::SharedInt* actions;
  };
  std::vector<Fighter> trees;
  int frame = 0;
};

void ManagerFrame(benchmark::State& state) {
  Fighters fighters(static_cast<int>(state.range(0)));
  for (int i = 0; i < 200; ++i) fighters.Frame();
  for (auto _ : state) fighters.Frame();
  for (const auto& f : fighters.trees)
    if (f.tree->ExecutionStatus() != TaskStatus::Running) state.SkipWithError("a tree stopped");
  if (fighters.Actions() == 0) state.SkipWithError("no action ended");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ManagerFrame)->Arg(10)->Arg(1000)->Repetitions(5);

// Heap allocations of `frames` frames of `count` trees after warm-up.
long allocations(int count, int frames) {
  Fighters fighters(count);
  for (int i = 0; i < 200; ++i) fighters.Frame();
  long before = TestSupport::AllocationCounter::Count();
  for (int i = 0; i < frames; ++i) fighters.Frame();
  return TestSupport::AllocationCounter::Count() - before;
}

// Keeps each tree count's median time per frame.
class MedianByCount : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median[run.run_name.args] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> median;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianByCount reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double small = reporter.median["10"], large = reporter.median["1000"];
  if (small > 0 && large > 0) {
    std::printf("per tree and frame: %.1f ns at 10 trees, %.1f ns at 1000 trees\n", small / 10, large / 1000);
    std::printf("per-tree cost at 1000 trees / at 10 trees: %.3fx (goal at most 1.2x)\n", (large / 1000) / (small / 10));
  }
  const int frames = 100;
  for (int count : {10, 1000}) {
    long n = allocations(count, frames);
    std::printf("heap allocations in %d frames of %d trees after warm-up: %ld, %.4f per tree tick (goal 0)\n", frames,
                count, n, static_cast<double>(n) / (static_cast<double>(frames) * count));
  }
  benchmark::Shutdown();
  return 0;
}
