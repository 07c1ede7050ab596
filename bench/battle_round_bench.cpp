// Fighters walking rounds: N fighters (in battles of 10, each under a field
// entity whose Round walks them) each ticking its tree, loaded from behavior
// assets: on its turn it picks a skill from its list, the nearest foe and
// whether it hears it, and tells the field it is done. The cost per fighter
// of a frame's tree ticks at N = 1000 against N = 10 (goal within 1.2x), and
// the heap allocations per fighter turn after warm-up (goal 0), printed exactly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/ClientLayers.h"
#include "game/battle/BehaviorAsset.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "game/entity/EntityLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using Game::Runtime::EntityExtension;

// Measures battles driven purely by behavior trees, first for time and then for heap allocations.
// A single World holds the framework, with the two assets below preloaded under the keys its trees
// are requested by; a Battles object adds entities to it, wires their trees together and hides
// them again when it ends. Within a battle, the field's tree announces whose turn it is through a
// variable that the fighters' trees share, and the fighter whose turn it is answers with an event
// to the field. The player runs frames only while entities load; measured frames tick just the
// behavior manager.
const char* kField = R"({"behavior": "Field", "variables": [{"name": "Fighters", "type": "SharedIntList"},
    {"name": "Turn", "type": "SharedInt", "value": -1}, {"name": "Bout", "type": "SharedInt", "value": 0}],
  "root": {"task": "Round", "inputs": {"RoundEntityIDList": {"variable": "Fighters"}, "returnEntityID": {"variable": "Turn"},
                                       "retrunBout": {"variable": "Bout"}, "MaxBount": 1000000}}})";
// The steps form one sequence, so a fighter whose turn it is not stops at the first check and
// leaves the rest untouched. Turn, Field and Foes are only placeholders here: Battles fills them
// in for each fighter. The hearing radius of 100 covers a whole battle, where the farthest foe is
// 10 away (8 along the row, 6 across).
const char* kFighter = R"({"behavior": "Fighter", "variables": [{"name": "Turn", "type": "SharedInt", "value": -1},
    {"name": "Field", "type": "SharedInt"}, {"name": "Foes", "type": "SharedIntList"}, {"name": "Foe", "type": "SharedInt"},
    {"name": "Skill", "type": "SharedInt"}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Sequence", "children": [
      {"task": "CheckValidRound", "inputs": {"EntityID": {"variable": "Turn"}}},
      {"task": "SelectIntListValue", "inputs": {"ValueList": [101, 102, 103], "IsLoop": true, "AutoIncrementing": true,
                                                "returnValue": {"variable": "Skill"}}},
      {"task": "SelectDistance", "inputs": {"TagetIDList": {"variable": "Foes"}, "returnTagetID": {"variable": "Foe"}}},
      {"task": "CanHearEntity", "inputs": {"targetEntityID": {"variable": "Foe"}, "hearingRadius": 100}},
      {"task": "SendEvent", "inputs": {"entityID": {"variable": "Field"}, "eventName": "RoundCompelte"}}]}]}})";

// The start scene's framework over a content folder with one empty entity template.
struct World {
  World() {
    Game::Runtime::RegisterClientLayers();
    Engine::SceneManager::CreateScene("Bench");
    const fs::path root = fs::temp_directory_path() / "battle_round_bench";
    fs::create_directories(root / "Assets/Game/BuildResources/Entity");
    // The temporary stream closes at the end of this statement, so the template is fully written
    // before an entity asks for it.
    std::ofstream(root / "Assets/Game/BuildResources/Entity/Body.prefab") << R"({"name": "Body"})";
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(root.string());
    framework->AddComponent<Framework::EventComponent>();
    lua = framework->AddComponent<Game::Runtime::LuaComponent>();
    framework->AddComponent<Game::Runtime::TimerComponent>();
    entities = framework->AddComponent<Framework::EntityComponent>();
    entities->AddEntityGroup("Fighters", 60, 100000, 60, 0);
    assets = framework->AddComponent<Game::Runtime::BehaviorAsset>();
    (new Engine::GameObject("ClientApp"))->AddComponent<Game::Runtime::ClientApp>();
    player.RunFrame();
    lua->InitLua();
    const std::string script = "local C = {} C.__index = C function C.new() return setmetatable({}, C) end return C";
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/body.lua.bytes", Reflect::Bytes(script.begin(), script.end()));
    // Stored under the same Key that Tree asks for, for instance
    // Assets/Game/BuildResources/behavior/Field.asset, so the two must change together. The length
    // leaves out the terminating zero.
    for (auto [name, json] : {std::pair{"Field", kField}, std::pair{"Fighter", kFighter}})
      assets->AddPreloadedBytes(Key(name), Reflect::Bytes(json, json + std::char_traits<char>::length(json)));
  }
  static std::string Key(const std::string& name) { return "Assets/Game/BuildResources/behavior/" + name + ".asset"; }
  // Waits for the load by running player frames, and sets the position only afterwards, since the
  // entity is looked up by id once it has loaded. Fields and fighters use the same template and
  // group.
  int Show(const Engine::Vector3& at) {
    int id = EntityExtension::ShowEntity(entities, "Assets/Game/BuildResources/Entity/Body.prefab", "Fighters",
                                         Reflect::MakeRef<Game::Runtime::EntityLuaData>("body"));
    while (entities->IsLoadingEntity(id)) player.RunFrame();
    entities->GetEntity(id)->transform()->SetPosition(at);
    return id;
  }
  // The cast is unchecked, so the id must be one returned by Show.
  Behavior::BehaviorTree* Tree(int id, const std::string& name) {
    auto* logic = static_cast<Game::Runtime::EntityLogic*>(entities->GetEntity(id)->Logic());
    return logic->GetOrAddBehavior(0, Key(name));
  }

  // Initialized before the constructor's body runs, so the player exists before the layers are
  // registered and the scene is created.
  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  Framework::EntityComponent* entities = nullptr;
  Game::Runtime::BehaviorAsset* assets = nullptr;
  Game::Runtime::LuaComponent* lua = nullptr;
};

// Never deleted, so the engine objects are not torn down during static destruction at exit.
World& world() {
  static World* w = new World();
  return *w;
}

// Battles of ten fighters, five on a side; their trees started.
struct Battles {
  // Only whole battles are built: 1000 fighters give 100 battles, while 25 would give 2 battles of
  // 10.
  explicit Battles(int fighters) {
    World& w = world();
    for (int b = 0; b < fighters / 10; ++b) {
      std::vector<int> ids;
      // The two sides stand in facing rows 6 apart, and battles are spaced 20 apart along the row.
      // Fighter 7 of battle 3 stands at x = 60 + 4 = 64, z = 6, directly opposite fighter 2.
      for (int i = 0; i < 10; ++i) ids.push_back(w.Show({static_cast<float>(b * 20 + (i % 5) * 2), 0, i < 5 ? 0.f : 6.f}));
      int field = w.Show({static_cast<float>(b * 20), 0, -10});
      Behavior::BehaviorTree* walk = w.Tree(field, "Field");
      walk->SetVariable("Fighters", Behavior::SharedIntList::From(ids));
      // Taken once per battle, so that the same variable object is handed to all ten fighters.
      auto turn = Reflect::Ref<Behavior::SharedVariable>(walk->GetVariable("Turn"));
      for (int i = 0; i < 10; ++i) {
        Behavior::BehaviorTree* tree = w.Tree(ids[static_cast<std::size_t>(i)], "Fighter");
        // The opposite half of the ids: fighter 7 gets ids 0 to 4, fighter 2 gets ids 5 to 9.
        std::vector<int> foes(i < 5 ? ids.begin() + 5 : ids.begin(), i < 5 ? ids.end() : ids.begin() + 5);
        tree->SetVariable("Foes", Behavior::SharedIntList::From(foes));
        tree->SetVariableValue("Field", field);
        tree->SetVariable("Turn", turn);  // the fighters read the field's own announcement
        tree->EnableBehavior();
        trees.push_back(tree);
      }
      // The handler holds this object's address, so a Battles must stay where it was built until
      // its destructor has unregistered the handler. It is registered before the field's tree is
      // enabled, so the first turn is counted too. Entry i of counters belongs to entry i of
      // fields.
      counters.push_back(walk->RegisterEvent("RoundStart", 1, [this](std::span<const Reflect::Variant>) { ++turns; }));
      // Enabled last, when the fighters' trees already have their variables and have been enabled.
      walk->EnableBehavior();
      fields.push_back(walk);
      all.push_back(field);
      all.insert(all.end(), ids.begin(), ids.end());
    }
  }
  // The world outlives this object: the handlers must go because they point into it, and the
  // entities must be hidden or they would stay for the next run.
  ~Battles() {
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->UnregisterEvent(counters[i]);
    for (int id : all) world().entities->HideEntity(id, {});
  }
  void Frame() { Behavior::BehaviorManager::instance()->Tick(); }
  // A running total since the trees started, so callers compare two readings.
  long Bouts() const {
    long total = 0;
    for (auto* f : fields) total += f->GetVariable("Bout")->GetValue().AsInt();
    return total;
  }
  std::vector<Behavior::BehaviorTree*> trees, fields;
  std::vector<int> counters;
  long turns = 0;
  std::vector<int> all;
};

// Each call builds its own battles and warms them up for 100 frames before the timed loop. The
// status check afterwards turns a run into an error if a tree has stopped, since idle trees would
// make the frame look cheap.
void FighterFrame(benchmark::State& state) {
  Battles battles(static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) battles.Frame();
  for (auto _ : state) battles.Frame();
  for (auto* tree : battles.trees)
    if (tree->ExecutionStatus() != Behavior::TaskStatus::Running) state.SkipWithError("a fighter's tree stopped");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FighterFrame)->Arg(10)->Arg(1000)->Repetitions(5);

// Keyed by the argument text, "10" or "1000", because both sizes run under one function name.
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
  // A size that was filtered out reads as 0 here, which the check below uses to skip the ratio.
  const double small = reporter.median["10"], large = reporter.median["1000"];
  if (small > 0 && large > 0) {
    std::printf("per fighter and frame: %.1f ns at 10 fighters, %.1f ns at 1000 fighters\n", small / 10, large / 1000);
    // With 2000 ns at 10 fighters and 230000 ns at 1000, the costs are 200 and 230 ns each, giving
    // 1.150x.
    std::printf("per-fighter cost at 1000 fighters / at 10: %.3fx (goal at most 1.2x)\n", (large / 1000) / (small / 10));
  }
  // A separate pass with fresh battles, so counting does not depend on how many iterations the
  // timing chose.
  for (int count : {10, 1000}) {
    Battles battles(count);
    for (int i = 0; i < 100; ++i) battles.Frame();
    const long boutsBefore = battles.Bouts(), turnsBefore = battles.turns;
    // Read last before the frames and first after them, so reading the turns and bouts stays
    // outside the counted span.
    const long before = TestSupport::AllocationCounter::Count();
    const int frames = 100;
    for (int i = 0; i < frames; ++i) battles.Frame();
    const long allocations = TestSupport::AllocationCounter::Count() - before;
    const long turns = battles.turns - turnsBefore;
    std::printf("heap allocations in %d frames of %d fighters after warm-up: %ld over %ld turns, %.3f per turn (goal 0); "
                "bouts counted: %ld\n",
                frames, count, allocations, turns, static_cast<double>(allocations) / static_cast<double>(turns),
                battles.Bouts() - boutsBefore);
  }
  benchmark::Shutdown();
  return 0;
}
