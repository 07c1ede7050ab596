// A fighter's tree tick against the same logic written by hand as a state
// machine. The tree, loaded from a behavior asset, patrols for 5 ticks and
// rests for 2, over and over, unless its Alert variable is set, in which case
// a lower-priority abort makes it attack for 3 ticks. The state machine makes
// the same decisions from the same data: it reads Alert where the tree looks at
// its conditional again (not while attacking), reads each action's length from
// a shared variable when it enters it, as the tree's task does, and has the
// tree's one idle tick between two runs of the repeater; before timing, both
// run side by side and must be in the same state after every tick. Alert flips
// every 50 ticks in both. The state machine is what a fighter's own component
// would be: ticked through a virtual call once a frame, after the engine's
// check that its object is active and it is enabled (made here on the
// fighter's tree component, as the tree's own tick makes it). Prints its time
// per tick over the tree's (goal at least 0.5: the tree at most twice as
// slow), the same against the state machine inlined into the loop (no call, no
// check), and the heap allocations of 100 000 tree ticks after warm-up,
// counted by the counting allocator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "behavior/tasks/Action.h"
#include "behavior/tasks/TaskTypes.h"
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

// Running for `ticks` updates after it is entered, then Success.
class CountDown : public Behavior::Action {
 public:
  CountDown() { Port("ticks", ticks); }
  void OnStart() override { left_ = ticks->Value; }
  TaskStatus OnUpdate() override { return --left_ > 0 ? TaskStatus::Running : TaskStatus::Success; }
  Reflect::Ref<Behavior::SharedInt> ticks = Behavior::SharedInt::From(1);

 private:
  int left_ = 0;
};

const char* kFighter = R"({"behavior": "Fighter",
  "variables": [{"name": "Alert", "type": "SharedBool", "value": false}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Selector", "children": [
      {"task": "Sequence", "abort": "LowerPriority", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Alert"}}},
        {"task": "Bench.CountDown", "name": "Attack", "inputs": {"ticks": 3}}]},
      {"task": "Sequence", "children": [
        {"task": "Bench.CountDown", "name": "Patrol", "inputs": {"ticks": 5}},
        {"task": "Bench.CountDown", "name": "Rest", "inputs": {"ticks": 2}}]}]}]}})";

struct Fighter {
  std::unique_ptr<Behavior::ExternalBehavior> asset;
  Behavior::BehaviorTree* tree = nullptr;
  Behavior::SharedBool* alert = nullptr;
  const Behavior::Task* attack = nullptr;
  const Behavior::Task* patrol = nullptr;
  const Behavior::Task* rest = nullptr;
  Reflect::Ref<Behavior::SharedInt> attackTicks, patrolTicks, restTicks;
};

Fighter makeFighter() {
  Fighter made;
  made.asset = Behavior::ExternalBehavior::Parse(kFighter, "fighter.asset");
  made.tree = (new Engine::GameObject("Fighter"))->AddComponent<Behavior::BehaviorTree>();
  made.tree->StartWhenEnabled = false;
  made.tree->SetExternalBehavior(made.asset.get());
  made.tree->EnableBehavior();
  made.alert = static_cast<Behavior::SharedBool*>(made.tree->GetVariable("Alert"));
  made.tree->VisitTasks([&](Behavior::Task& t) {
    auto* action = dynamic_cast<CountDown*>(&t);
    if (action == nullptr) return;
    const std::string& name = t.FriendlyName();
    (name == "Attack" ? made.attack : name == "Patrol" ? made.patrol : made.rest) = action;
    (name == "Attack" ? made.attackTicks : name == "Patrol" ? made.patrolTicks : made.restTicks) = action->ticks;
  });
  return made;
}

Fighter& fighter() {
  static Fighter f = [] {
    Game::Runtime::RegisterClientLayers();
    Behavior::TaskTypes::Add<CountDown>("Bench.CountDown");
    Engine::SceneManager::CreateScene("Bench");
    return makeFighter();
  }();
  return f;
}

// What the engine ticks once a frame.
class Ticked {
 public:
  virtual ~Ticked() = default;
  virtual void Tick() = 0;
};

// The same fighter by hand. Idle is the tick between two runs of the tree's
// repeater, after an attack or a rest ended.
class StateMachine final : public Ticked {
 public:
  enum class State { Idle, Attack, Patrol, Rest };
  StateMachine(const Behavior::SharedBool* alert, const Fighter& lengths)
      : alert_(alert), attack_(lengths.attackTicks.Get()), patrol_(lengths.patrolTicks.Get()),
        rest_(lengths.restTicks.Get()) {}
  void Tick() override {
    switch (state_) {
      case State::Idle: Enter(alert_->Value ? State::Attack : State::Patrol); break;
      case State::Patrol:
      case State::Rest:
        if (alert_->Value) Enter(State::Attack);
        else Update();
        break;
      case State::Attack: Update(); break;
    }
  }
  State state() const { return state_; }
  int left() const { return left_; }

 private:
  void Enter(State s) {
    state_ = s;
    left_ = (s == State::Attack ? attack_ : s == State::Patrol ? patrol_ : rest_)->Value;
    Update();
  }
  void Update() {
    if (--left_ > 0) return;
    if (state_ == State::Patrol) Enter(State::Rest);
    else state_ = State::Idle;
  }
  const Behavior::SharedBool* alert_;
  const Behavior::SharedInt* attack_;
  const Behavior::SharedInt* patrol_;
  const Behavior::SharedInt* rest_;
  State state_ = State::Idle;
  int left_ = 0;
};

StateMachine::State treeState(const Fighter& f) {
  auto running = [](const Behavior::Task* t) { return t->Status() == TaskStatus::Running; };
  if (running(f.attack)) return StateMachine::State::Attack;
  if (running(f.patrol)) return StateMachine::State::Patrol;
  if (running(f.rest)) return StateMachine::State::Rest;
  return StateMachine::State::Idle;
}

// The first tick after which a fresh tree and a fresh state machine are not
// in the same state, or -1.
int firstDifference(int ticks) {
  fighter();
  Fighter tree = makeFighter();
  auto alert = Behavior::SharedBool::From(false);
  StateMachine machine(alert.Get(), tree);
  for (int i = 0; i < ticks; ++i) {
    if (i % 50 == 0) tree.alert->Value = alert->Value = !alert->Value;
    tree.tree->Tick();
    machine.Tick();
    if (treeState(tree) != machine.state()) return i;
  }
  Engine::Object::DestroyImmediate(tree.tree->gameObject());
  return -1;
}

constexpr int kTicks = 1000;

void TreeTick(benchmark::State& state) {
  Fighter& f = fighter();
  for (auto _ : state) {
    for (int i = 0; i < kTicks; ++i) {
      if (i % 50 == 0) f.alert->Value = !f.alert->Value;
      f.tree->Tick();
    }
  }
  if (f.tree->ExecutionStatus() != TaskStatus::Running) state.SkipWithError("the tree stopped");
  state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(TreeTick)->Repetitions(5);

void StateMachineTick(benchmark::State& state) {
  auto alert = Behavior::SharedBool::From(false);
  StateMachine machine(alert.Get(), fighter());
  const Engine::Behaviour* sitsOn = fighter().tree;
  Ticked* ticked = &machine;
  benchmark::DoNotOptimize(ticked);
  for (auto _ : state) {
    for (int i = 0; i < kTicks; ++i) {
      if (i % 50 == 0) alert->Value = !alert->Value;
      if (sitsOn->isActiveAndEnabled()) ticked->Tick();
    }
    benchmark::DoNotOptimize(machine.left());
  }
  state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(StateMachineTick)->Repetitions(5);

void InlinedStateMachineTick(benchmark::State& state) {
  auto alert = Behavior::SharedBool::From(false);
  StateMachine machine(alert.Get(), fighter());
  for (auto _ : state) {
    for (int i = 0; i < kTicks; ++i) {
      if (i % 50 == 0) alert->Value = !alert->Value;
      machine.Tick();
    }
    benchmark::DoNotOptimize(machine.left());
  }
  state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(InlinedStateMachineTick)->Repetitions(5);

// Keeps each benchmark's best time per iteration over its repetitions.
class BestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double time = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [it, added] = best.emplace(run.run_name.function_name, time);
      if (!added && time < it->second) it->second = time;
    }
  }
  std::map<std::string, double> best;
};

long allocationsPerTicks(int ticks) {
  Fighter& f = fighter();
  for (int i = 0; i < 1000; ++i) f.tree->Tick();
  long before = TestSupport::AllocationCounter::Count();
  for (int i = 0; i < ticks; ++i) {
    if (i % 50 == 0) f.alert->Value = !f.alert->Value;
    f.tree->Tick();
  }
  return TestSupport::AllocationCounter::Count() - before;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (int tick = firstDifference(10000); tick >= 0) {
    std::printf("the state machine and the tree differ after tick %d: no comparison\n", tick);
    return 1;
  }
  BestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double tree = reporter.best["TreeTick"], machine = reporter.best["StateMachineTick"],
         inlined = reporter.best["InlinedStateMachineTick"];
  if (tree > 0 && machine > 0 && inlined > 0) {
    std::printf("tree tick: %.1f ns, state machine component: %.1f ns, inlined state machine: %.1f ns\n",
                tree / kTicks * 1e9, machine / kTicks * 1e9, inlined / kTicks * 1e9);
    std::printf("state machine component / tree: %.3fx (goal at least 0.5x)\n", machine / tree);
    std::printf("inlined state machine / tree: %.3fx\n", inlined / tree);
  }
  std::printf("heap allocations in 100000 tree ticks after warm-up: %ld (goal 0)\n", allocationsPerTicks(100000));
  benchmark::Shutdown();
  return 0;
}
