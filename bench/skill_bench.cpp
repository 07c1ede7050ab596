// Ten fanned skills in flight at once, each against its own target group of
// ten fighters whose trees turn "Damage" into "Hurt": one skill turn is every
// caster's tree restarted and run until its fan has landed. After a warm-up
// (entities pooled, tweens and lists grown) the exact heap allocations per
// skill turn are printed (goal 0), and the time of a turn against as many idle
// frames of the same world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MedianReporter.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/ClientLayers.h"
#include "game/battle/BehaviorAsset.h"
#include "game/battle/BehaviorExtension.h"
#include "game/battle/DamageSkillResult.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using Game::Runtime::BehaviorExtension;

// Ids, group names and the divisors of the printed averages all follow from these two counts; 10
// skills of 10 targets make 100 entities.
constexpr int kSkills = 10;
constexpr int kTargets = 10;
const std::string kBall = "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab";
const std::string kHero = "Assets/Game/BuildResources/Entity/Hero.prefab";

constexpr const char* kScript = R"(
local Target = {}
Target.__index = Target
function Target.new() return setmetatable({ hurts = 0 }, Target) end
return Target
)";
// The effect path repeats kBall and has to match it, since that is where the asset is written. A
// Count of 3 is also what the warm-up in main multiplies by kSkills.
constexpr const char* kFan = R"({"behavior": "Fan",
  "variables": [{"name": "Group", "type": "SharedStringList"}],
  "root": {"task": "PlayFannedEffect", "inputs": {"targetGroups": {"variable": "Group"}, "Count": 3,
    "ViewAngle": 20, "distance": 6, "MoveSpeed": 20, "ArriveDistance": 1.5, "IsAcross": true,
    "effectData": {"AssetName": "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab", "GroupName": "Effect"}}}})";
// The endless Repeater puts the tree back to waiting for "Damage" after each hit, so targets are
// enabled once and serve every turn. Self and Results are filled in per target by the World
// constructor.
constexpr const char* kHurt = R"({"behavior": "Hurt",
  "variables": [{"name": "Self", "type": "SharedInt"}, {"name": "Results", "type": "ShareSkillResultList"}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Sequence", "children": [
      {"task": "HasReceivedEvent", "inputs": {"eventName": "Damage"}},
      {"task": "SkillRetultAction", "inputs": {"tagertEntityID": {"variable": "Self"},
                                               "SkillResultList": {"variable": "Results"}}}]}]}})";

// Builds the scene that both benchmarks and the allocation counts share. The order matters: asset
// files are written before the resource component is pointed at their folder, and behaviors are
// preloaded before tree_on looks them up.
struct World {
  World() {
    Game::Runtime::RegisterClientLayers();
    folder = fs::temp_directory_path() / ("skill_bench_" + std::to_string(::getpid()));
    write(kBall, R"({"name": "fx_ball"})");
    write(kHero, R"({"name": "Hero"})");
    auto* root = new Engine::GameObject("GameFramework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(folder.string());
    root->AddComponent<Framework::EventComponent>();
    lua = root->AddComponent<Game::Runtime::LuaComponent>();
    root->AddComponent<Game::Runtime::TimerComponent>();
    entities = root->AddComponent<Framework::EntityComponent>();
    entities->AddEntityGroup("Effect", 60, 64, 3600, 0);
    assets = root->AddComponent<Game::Runtime::BehaviorAsset>();
    (new Engine::GameObject("ClientApp"))->AddComponent<Game::Runtime::ClientApp>();
    player.RunFrame();
    lua->InitLua();
    // The end pointer comes from the string's length, so the terminating zero is not part of the
    // script bytes.
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/bench/target.lua.bytes",
                    Reflect::Bytes(kScript, kScript + std::char_traits<char>::length(kScript)));
    preload("Fan", kFan);
    preload("Hurt", kHurt);

    // Ids run on across skills: skill s owns s * 10 + 1 to s * 10 + 10, so skill 3 has 31 to 40.
    // The second loop restarts at 1 and must walk in the same order to find the same fighters.
    int id = 1;
    for (int s = 0; s < kSkills; ++s) {
      const std::string group = "Targets" + std::to_string(s);
      entities->AddEntityGroup(group, 60, kTargets, 3600, 0);
      // Groups stand 100 units apart along x, far more than the fan's distance of 6.
      const float x = 100.0f * s;
      for (int t = 0; t < kTargets; ++t, ++id)
        Game::Runtime::EntityExtension::ShowEntity(entities, id, kHero, group,
                                                   Reflect::MakeRef<Game::Runtime::EntityLuaData>("bench.target"));
      auto* caster = new Engine::GameObject("Caster");
      caster->transform()->SetPosition({x, 0, 0});
      // The caster's tree is only prepared here; Turn starts it.
      Behavior::BehaviorTree* tree = tree_on(caster, "Fan");
      BehaviorExtension::SetVariableStringList(tree, "Group", {group});
      casters.push_back(tree);
    }
    // The next loop looks entities up by id and uses them at once, so they have to be shown first.
    until([&] { return entities->EntityCount() == kSkills * kTargets; });
    id = 1;
    for (int s = 0; s < kSkills; ++s)
      for (int t = 0; t < kTargets; ++t, ++id) {
        Framework::Entity* target = entities->GetEntity(id);
        // Along the middle line of the fan, half a unit apart.
        target->transform()->SetPosition({100.0f * s, 0, 1.0f + t * 0.5f});
        Behavior::BehaviorTree* tree = tree_on(target->gameObject(), "Hurt");
        // Each target gets a result object of its own, carrying its own id, so no two trees share
        // one.
        auto damage = Reflect::MakeRef<Game::Runtime::DamageSkillResult>();
        damage->pid = id;
        BehaviorExtension::SetVariableInt(tree, "Self", id);
        BehaviorExtension::SetVariableSkillResultList(tree, "Results", {damage});
        // Enabled last, once the variables its tasks read are in place.
        tree->EnableBehavior();
      }
  }
  ~World() { fs::remove_all(folder); }

  // The temporary stream is closed at the end of its statement, so the text is on file before
  // anything loads it.
  void write(const std::string& asset, const std::string& text) {
    fs::create_directories((folder / asset).parent_path());
    std::ofstream(folder / asset) << text;
  }
  void preload(const std::string& name, const std::string& json) {
    Engine::TextAsset text(name, Reflect::Bytes(json.begin(), json.end()));
    assets->AddPreloadedAsset("Assets/Game/BuildResources/behavior/" + name + ".asset", &text);
  }
  // Expects the behavior to be preloaded under the same name, because the key is built exactly as
  // in preload. Automatic start is turned off so that callers can set variables before the tree
  // runs.
  Behavior::BehaviorTree* tree_on(Engine::GameObject* object, const std::string& name) {
    auto* tree = object->AddComponent<Behavior::BehaviorTree>();
    tree->StartWhenEnabled = false;
    tree->SetExternalBehavior(assets->BehaviorDic["Assets/Game/BuildResources/behavior/" + name + ".asset"].Get());
    return tree;
  }
  // The asset loads run on the resource worker: the wall clock bounds the wait.
  void until(const std::function<bool()>& done) {
    // After the deadline it prints a message and returns, so the caller carries on either way. The
    // condition is evaluated once more after the loop, which matters for one that does work
    // itself, like the warm-up in main that plays a whole turn.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      player.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!done()) std::fprintf(stderr, "gave up waiting\n");
  }
  // True while at least one caster is running, so a turn lasts as long as its slowest skill.
  bool InFlight() const {
    for (Behavior::BehaviorTree* tree : casters)
      if (tree->ExecutionStatus() == Behavior::TaskStatus::Running) return true;
    return false;
  }
  // Every caster's skill from its start until its fan has landed; the frames run.
  int Turn() {
    // All trees restart before the first frame, which is what puts the ten skills in flight
    // together. The limit of 1000 frames ends a turn whose trees never finish.
    for (Behavior::BehaviorTree* tree : casters) tree->Restart();
    int frames = 0;
    while (InFlight() && frames < 1000) {
      player.RunFrame();
      ++frames;
    }
    return frames;
  }

  fs::path folder;
  // Constructed before the World constructor's body, which already runs frames. The step of 1/60 s
  // is the same for skill turns and idle frames.
  Engine::Player player{Engine::PlayerOptions{1.0 / 60, true, 60}};
  Framework::EntityComponent* entities = nullptr;
  Game::Runtime::BehaviorAsset* assets = nullptr;
  Game::Runtime::LuaComponent* lua = nullptr;
  std::vector<Behavior::BehaviorTree*> casters;
};

// Built on the first call, which main makes before the benchmarks run, so setup is not timed.
// Later calls share the same scene and its warmed pools.
World& world() {
  static World w;
  return w;
}

// Length of the latest turn, which IdleFrames replays. main sets it during warm-up, so it has a
// value even when a filter leaves SkillTurn out.
int turnFrames = 0;

void SkillTurn(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) turnFrames = w.Turn();
}
BENCHMARK(SkillTurn)->Repetitions(5)->ReportAggregatesOnly(true);

void IdleFrames(benchmark::State& state) {
  World& w = world();
  for (auto _ : state)
    for (int i = 0; i < turnFrames; ++i) w.player.RunFrame();
}
BENCHMARK(IdleFrames)->Repetitions(5)->ReportAggregatesOnly(true);

// Difference of two readings of a running counter, so the work may allocate before and after
// without disturbing the result.
long AllocationsOf(const std::function<void()>& work) {
  const long before = TestSupport::AllocationCounter::Count();
  work();
  return TestSupport::AllocationCounter::Count() - before;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  World& w = world();
  // The first turns load the effect and fill the pools the later turns reuse.
  w.until([&] {
    // Each check plays a full turn and then looks for 3 * 10 = 30 pooled balls, enough for every
    // fan at once.
    w.Turn();
    return w.entities->GetEntityGroup("Effect")->InstanceCount() >= 3 * kSkills;
  });
  for (int i = 0; i < 3; ++i) turnFrames = w.Turn();

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark that was filtered out has no median; indexing then yields 0 and the ratio is
  // skipped.
  const double turn = reporter.median["SkillTurn"], idle = reporter.median["IdleFrames"];
  if (turn > 0 && idle > 0)
    std::printf("a turn of %d skills (%d frames) / as many idle frames: %.3fx\n", kSkills, turnFrames, turn / idle);

  constexpr int kTurns = 20;
  int frames = 0;
  const long turns = AllocationsOf([&] {
    for (int i = 0; i < kTurns; ++i) frames += w.Turn();
  });
  // Replays exactly as many frames as the 20 turns took, so subtracting this count leaves what the
  // skills add. Turns of 30 frames would give 600 idle frames.
  const long idleFrames = AllocationsOf([&] {
    for (int i = 0; i < frames; ++i) w.player.RunFrame();
  });
  std::printf("heap allocations per skill turn after warm-up: %ld over %d turns of %d skills (goal 0)\n",
              turns - idleFrames, kTurns, kSkills);
  // Divides by 20 * 10 = 200 skills and 20 * 10 * 10 = 2000 hits; a difference of 400 prints 2.00
  // and 0.20.
  std::printf("  per skill: %.2f; per target hit: %.2f; idle frames alone: %ld\n",
              static_cast<double>(turns - idleFrames) / (kTurns * kSkills),
              static_cast<double>(turns - idleFrames) / (kTurns * kSkills * kTargets), idleFrames);
  benchmark::Shutdown();
  return 0;
}
