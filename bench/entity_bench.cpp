// Pooled entity show / hide cycles after a warm-up: the show (the pooled
// instance, shown in the next frame), the hide, and the frame that delivers
// the hide event. Counted three ways with exact heap allocation counts
// (bench-support's counting allocator): idle frames (the engine's share),
// a framework entity with a bare logic (the framework's), and a program
// entity shown through the entity helpers with a scripted logic bound to a
// Lua class (the program's). The time of a pooled cycle is printed against
// creating and destroying the same object from its template in as many frames.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "MedianReporter.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/ClientLayers.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Registry.h"
#include "support/HeapAllocations.h"

namespace {

namespace fs = std::filesystem;

// Serves both as the asset name given to the framework and as the file's path below the temporary
// folder. It has to stay relative, since joining an absolute path would discard the folder.
const std::string kAsset = "Assets/Game/BuildResources/Entity/Bench.prefab";
const std::string kTemplate = R"({"name": "Bench", "children": [{"name": "Body"}, {"name": "Head", "layer": 10}]})";
// The methods do next to nothing, so a scripted cycle measures the way into Lua and not the
// script's own work.
constexpr const char* kScript = R"(
local Bench = {}
Bench.__index = Bench
function Bench.new() return setmetatable({ shows = 0 }, Bench) end
function Bench:OnShow(data) self.shows = self.shows + 1 end
function Bench:OnHide() end
function Bench:OnUpdate(elapse, real) end
return Bench
)";

// The one environment that the counts and the timed benchmarks share. Its constructor returns with
// both entities hidden again, which is the state each cycle starts from and leaves behind.
struct World {
  World() {
    Game::Runtime::RegisterClientLayers();
    // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
    folder = fs::temp_directory_path() / ("entity_bench_" + std::to_string(::getpid()));
    fs::create_directories((folder / kAsset).parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(folder / kAsset) << kTemplate;
    auto* root = new Engine::GameObject("GameFramework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    resources = root->AddComponent<Framework::ResourceComponent>();
    resources->SetEditorResourcePath(folder.string());
    root->AddComponent<Framework::EventComponent>();
    lua = root->AddComponent<Game::Runtime::LuaComponent>();
    root->AddComponent<Game::Runtime::TimerComponent>();
    entities = root->AddComponent<Framework::EntityComponent>();
    // Both groups get the same settings and later the same asset, so the two cycles differ in
    // their logic and the helpers and not in their pooling. Change the numbers in both lines
    // together.
    entities->AddEntityGroup("Bench", 60, 16, 3600, 0);
    entities->AddEntityGroup("Scripted", 60, 16, 3600, 0);
    (new Engine::GameObject("ClientApp"))->AddComponent<Game::Runtime::ClientApp>();
    player.RunFrame();
    lua->InitLua();
    // The end of this path, bench/entity, corresponds to the module name bench.entity given to
    // EntityLuaData below; rename them together. The length leaves out the literal's closing zero,
    // so the script's bytes hold only its text.
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/bench/entity.lua.bytes",
                    Reflect::Bytes(kScript, kScript + std::char_traits<char>::length(kScript)));
    // Made once and passed to every scripted show, so creating it is not counted as part of a
    // cycle.
    luaData = Reflect::Ref<Game::Runtime::EntityLuaData>(
        new Game::Runtime::EntityLuaData("bench.entity", std::any(Reflect::Variant(1))));
    // The first shows load the asset and make the instances the cycles reuse.
    entities->ShowEntity(1, Framework::EntityLogic::StaticType(), kAsset, "Bench", 0, {});
    const int scripted = Game::Runtime::EntityExtension::ShowEntity(entities, kAsset, "Scripted", luaData);
    resources->LoadAsset(
        kAsset, [this](const std::string&, Engine::Object* asset, const std::any&) {
          // The cast gives null for an asset of another type, and the wait below then runs to its
          // time limit.
          objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(asset);
        },
        [](const std::string&, const std::string& error, const std::any&) {
          std::fprintf(stderr, "load failed: %s\n", error.c_str());
        });
    // The asset is read on the resource worker thread: wait for it on the wall clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for both entities and the template, running frames meanwhile so that the engine can
    // take in finished loads. The limit of 10 seconds keeps a failed load from hanging the
    // program.
    while ((!entities->HasEntity(1) || !entities->HasEntity(scripted) || objectTemplate == nullptr) &&
           std::chrono::steady_clock::now() < until) {
      player.RunFrame();
      // The player is unpaced and does not wait between frames, so the pause leaves time for the
      // worker thread.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!entities->HasEntity(1) || !entities->HasEntity(scripted)) std::fprintf(stderr, "the first shows did not end\n");
    // Puts both instances back in their pools, with a frame for the hide to be carried through.
    // FrameworkCycle shows id 1 again and needs it to be free.
    entities->HideEntity(1, {});
    entities->HideEntity(scripted, {});
    player.RunFrame();
  }
  // The world is a function's static object, so this runs at normal program exit, after the last
  // benchmark.
  ~World() { fs::remove_all(folder); }

  // Uses the fixed id 1 each time, so the hide has to finish within the cycle before the next call
  // can show it again.
  void FrameworkCycle() {
    entities->ShowEntity(1, Framework::EntityLogic::StaticType(), kAsset, "Bench", 0, userData);
    player.RunFrame();
    entities->HideEntity(1, userData);
    player.RunFrame();
  }
  // The helper returns the id of the entity it shows, and the hide must use that id and not a
  // fixed one as in FrameworkCycle.
  void ProgramCycle() {
    const int id = Game::Runtime::EntityExtension::ShowEntity(entities, kAsset, "Scripted", luaData);
    player.RunFrame();
    Game::Runtime::EntityExtension::SafeHideEntity(entities, id);
    player.RunFrame();
  }
  // Goes round the pool: each call makes a new object from the loaded template. The frame after
  // Destroy keeps the object's removal inside the measured cycle.
  void CreateDestroy() {
    Engine::GameObject* object = objectTemplate->Instantiate();
    player.RunFrame();
    Engine::Object::Destroy(object);
    player.RunFrame();
  }
  // Runs as many frames as one cycle does, so subtracting its count from a cycle's leaves the cost
  // of the show and hide alone.
  void Idle() {
    player.RunFrame();
    player.RunFrame();
  }

  // Declared first so that it exists before the constructor's body runs frames, and is destroyed
  // after the other members, luaData among them.
  Engine::Player player{{.fixedDt = 1.0 / 60, .unpaced = true}};
  fs::path folder;
  // This and the other raw component pointers only refer to components on the GameFramework
  // object; the world does not delete them.
  Framework::ResourceComponent* resources = nullptr;
  Framework::EntityComponent* entities = nullptr;
  Game::Runtime::LuaComponent* lua = nullptr;
  Reflect::Ref<Game::Runtime::EntityLuaData> luaData;
  Engine::ObjectTemplate* objectTemplate = nullptr;
  // Stays empty; it fills the user data argument of the framework cycle's calls.
  std::any userData;
};

World& world() {
  static World w;
  return w;
}

void IdleFrames(benchmark::State& state) {
  for (auto _ : state) world().Idle();
}
void PooledShowHide(benchmark::State& state) {
  for (auto _ : state) world().FrameworkCycle();
}
void ScriptedShowHide(benchmark::State& state) {
  for (auto _ : state) world().ProgramCycle();
}
void CreateDestroy(benchmark::State& state) {
  for (auto _ : state) world().CreateDestroy();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Builds the world here, so that loading and the first shows fall outside every count and
  // timing.
  World& w = world();
  for (int i = 0; i < 50; ++i) {  // warm-up: pools and queues reach their sizes
    w.FrameworkCycle();
    w.ProgramCycle();
  }
  using BenchSupport::HeapAllocations;
  // The three counts each cover two frames, so they can be subtracted from one another directly.
  const double idle = HeapAllocations::PrintPer("two idle frames (engine)", "two frames", 1000, 0, [&] { w.Idle(); });
  const double framework = HeapAllocations::PrintPer("pooled show/hide of a framework entity, two frames", "cycle",
                                                     1000, 0, [&] { w.FrameworkCycle(); });
  const double program = HeapAllocations::PrintPer("pooled show/hide of a scripted entity, two frames", "cycle",
                                                   1000, 0, [&] { w.ProgramCycle(); });
  // Each difference isolates one layer. With counts of 2 for idle, 2 for framework and 5 for
  // program, this line prints 0.000 and the next 3.000.
  std::printf("framework entity alone: %.3f heap allocations per pooled show/hide (goal 0)\n", framework - idle);
  std::printf("scripted entity beyond the framework's: %.3f heap allocations per pooled show/hide (goal 0)\n",
              program - framework);

  // Registered here and not through static macros, so this comes after the warm-up and the counts,
  // but it must stay ahead of RunSpecifiedBenchmarks.
  benchmark::RegisterBenchmark("IdleFrames", IdleFrames)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("PooledShowHide", PooledShowHide)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("ScriptedShowHide", ScriptedShowHide)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("CreateDestroy", CreateDestroy)->Repetitions(5)->ReportAggregatesOnly(true);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Gives 0 for a benchmark that a filter left out, without adding an entry to the map.
  auto median = [&](const char* name) {
    auto found = reporter.median.find(name);
    return found != reporter.median.end() ? found->second : 0.0;
  };
  // Tests the two divisors before use. The medians are times, so the quotient is a ratio of rates:
  // 30 us to create and destroy against 10 us for a pooled cycle prints 3.000, and a value above 1
  // means that the pool is faster.
  if (median("PooledShowHide") > 0 && median("ScriptedShowHide") > 0)
    std::printf("show/hide cycles per second against create/destroy of the same object: framework %.3f, scripted %.3f\n",
                median("CreateDestroy") / median("PooledShowHide"), median("CreateDestroy") / median("ScriptedShowHide"));
  benchmark::Shutdown();
}
