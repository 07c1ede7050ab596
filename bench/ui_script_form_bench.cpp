// One pooled open / close cycle of a UI form driven by a Lua script, as the
// scripts' operations do it: UIExtension.OpenUI (which raises its start
// event), the frame that opens the pooled instance (the script's "OnOpen" and
// one "OnUpdate"), UILogic.Close and the frame that delivers the close events
// (the script's "OnClose" runs in the close). The form's name is longer than a
// short string holds in place, so no copy of it hides. After a warm-up the
// program should take nothing from the heap; the counts are exact: operator new through
// bench-support's counting allocator, the Lua side apart through a counting
// Lua allocator. Two idle frames are counted apart so the frame's own work is
// not laid on the form; the time of a cycle is printed against them. A second
// record carries a script table as its payload, as the demo's forms do, and is
// counted apart.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "MedianReporter.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "game/ClientLayers.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UILogic.h"
#include "game/ui/UILuaData.h"
#include "game/ui/UIPackageManager.h"
#include "lua/LuaEnv.h"
#include "support/HeapAllocations.h"

namespace {

namespace fs = std::filesystem;
using namespace Game::Runtime;

// Every allocation of the Lua VM goes through here once installed.
long luaAllocations = 0;
void* countingLuaAlloc(void*, void* block, size_t, size_t size) {
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  if (block == nullptr) ++luaAllocations;
  return std::realloc(block, size);
}

const std::string kForm = "BenchScriptedForm";

const char* kScript = R"(
opens, updates, closes = 0, 0, 0
function OnOpen(userData) opens = opens + 1 end
function OnUpdate(elapse, realElapse) updates = updates + 1 end
function OnClose(userData) closes = closes + 1 end
)";

struct Scene {
  Scene() {
    RegisterClientLayers();
    folder = fs::temp_directory_path() / ("ui_script_form_bench_" + std::to_string(::getpid()));
    write("Assets/Game/BuildResources/UI/BenchScriptedForm/BenchScriptedForm_fui.bytes",
          R"({"package": "BenchScriptedForm", "id": "bench1", "items": [{"id": "c0", "name": "Main", "type": "component", "size": [10, 10]}]})");
    write("Assets/Game/BuildResources/UI/Prefabs/BenchScriptedForm.prefab", R"({"name": "BenchScriptedForm", "components": [
      {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "BenchScriptedForm",
        "Depends": ["Assets/Game/BuildResources/UI/BenchScriptedForm/BenchScriptedForm_fui.bytes"]}},
      {"type": "Game.Runtime.UILogic"}]})");
    Engine::SceneManager::CreateScene("Start");
    auto* root = new Engine::GameObject("GameFramework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(folder.string());
    root->AddComponent<Framework::EventComponent>();
    ui = root->AddComponent<Framework::UIComponent>();
    ui->AddUIGroup("UI", 100);
    lua = root->AddComponent<LuaComponent>();
    root->AddComponent<TimerComponent>();
    root->AddComponent<UIPackageManager>();
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    player.RunFrame();
    lua->InitLua();
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/ui/bench.lua.bytes", Reflect::Bytes(kScript, kScript + std::strlen(kScript)));
    lua_setallocf(lua->Env()->State(), countingLuaAlloc, nullptr);
    record = Reflect::Ref<UILuaData>(new UILuaData("ui.bench"));
    withPayload = Reflect::Ref<UILuaData>(new UILuaData("ui.bench", std::any(lua->Env()->NewTable())));
    // The first open loads the asset on the resource worker thread: wait for it on the wall clock.
    const int first = UIExtension::OpenUI(ui, kForm, "UI", record);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ui->HasUIForm(first) && std::chrono::steady_clock::now() < until) {
      player.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ui->HasUIForm(first)) std::fprintf(stderr, "the first open did not end\n");
    logic = dynamic_cast<UILogic*>(ui->GetUIForm(first)->Logic());
    logic->Close();
    player.RunFrame();
  }
  ~Scene() { fs::remove_all(folder); }

  void write(const std::string& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  void Cycle() { Cycle(record); }
  void Cycle(const Reflect::Ref<UILuaData>& opened) {
    UIExtension::OpenUI(ui, kForm, "UI", opened);
    player.RunFrame();
    logic->Close();
    player.RunFrame();
  }
  void Idle() {
    player.RunFrame();
    player.RunFrame();
  }
  // The script's globals live in its own environment.
  long Counter(const char* name) { return logic->Method()->scriptEnv.Get<long>(name); }

  Engine::Player player{{.fixedDt = 1.0 / 60, .unpaced = true}};
  fs::path folder;
  Framework::UIComponent* ui = nullptr;
  LuaComponent* lua = nullptr;
  UILogic* logic = nullptr;
  Reflect::Ref<UILuaData> record;
  Reflect::Ref<UILuaData> withPayload;
};

Scene& scene() {
  static Scene s;
  return s;
}

void IdleFrames(benchmark::State& state) {
  for (auto _ : state) scene().Idle();
}

void ScriptFormOpenClose(benchmark::State& state) {
  for (auto _ : state) scene().Cycle();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Scene& s = scene();
  for (int i = 0; i < 50; ++i) {  // warm-up: pools, queues and the VM reach their sizes
    s.Cycle();
    s.Cycle(s.withPayload);
  }
  constexpr int kRuns = 1000;
  using BenchSupport::HeapAllocations;
  long luaBefore = luaAllocations;
  const double idle = HeapAllocations::PrintPer("two idle frames", "two frames", kRuns, 0, [&] { s.Idle(); });
  const long luaIdle = luaAllocations - luaBefore;
  const long opensBefore = s.Counter("opens"), closesBefore = s.Counter("closes");
  luaBefore = luaAllocations;
  const double cycle = HeapAllocations::PrintPer("scripted pooled open/close of a UI form, two frames", "cycle", kRuns, 0,
                                                 [&] { s.Cycle(); });
  const long opens = s.Counter("opens") - opensBefore, closes = s.Counter("closes") - closesBefore;
  const long luaCycle = luaAllocations - luaBefore;
  std::printf("UI form with its script alone: %.3f heap allocations per pooled open/close cycle (goal 0)\n",
              cycle - idle);
  std::printf("Lua side apart: %.3f Lua allocations per cycle, %.3f per two idle frames\n",
              static_cast<double>(luaCycle) / kRuns, static_cast<double>(luaIdle) / kRuns);
  const double payload = HeapAllocations::PrintPer("the same with a script table as the form's payload", "cycle",
                                                   kRuns, 0, [&] { s.Cycle(s.withPayload); });
  std::printf("a script table as payload adds %.3f heap allocations per cycle\n", payload - cycle);
  // Where a cycle's allocations are made, one step at a time.
  const long openCall = HeapAllocations::During([&] { UIExtension::OpenUI(s.ui, kForm, "UI", s.record); });
  const long openFrame = HeapAllocations::During([&] { s.player.RunFrame(); });
  const long closeCall = HeapAllocations::During([&] { s.logic->Close(); });
  const long closeFrame = HeapAllocations::During([&] { s.player.RunFrame(); });
  std::printf("one cycle by step: OpenUI %ld, the opening frame %ld, Close %ld, the closing frame %ld\n", openCall,
              openFrame, closeCall, closeFrame);
  std::printf("script calls over %d cycles: %ld OnOpen, %ld OnClose\n", kRuns, opens, closes);

  benchmark::RegisterBenchmark("IdleFrames", IdleFrames)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("ScriptFormOpenClose", ScriptFormOpenClose)->Repetitions(5)->ReportAggregatesOnly(true);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto idleTime = reporter.median.find("IdleFrames");
  auto cycleTime = reporter.median.find("ScriptFormOpenClose");
  if (idleTime != reporter.median.end() && cycleTime != reporter.median.end())
    std::printf("scripted pooled open/close cycle: idle frames / cycle time = %.3f\n",
                idleTime->second / cycleTime->second);
  benchmark::Shutdown();
}
