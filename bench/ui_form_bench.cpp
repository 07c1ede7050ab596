// One pooled open / close cycle of a framework UI form: open (the pooled
// instance, opened in the next frame), close, and the frame that delivers the
// close event. After a warm-up the cycle should take nothing from the heap; the
// counts are exact (bench-support's counting allocator). Idle frames are
// counted apart, so what the frame itself allocates is not laid on the form.
// The time of a cycle is printed against a baseline of the same frames idle.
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
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIFormLogic.h"
#include "game/ClientLayers.h"
#include "reflect/Registry.h"
#include "support/HeapAllocations.h"

namespace {

namespace fs = std::filesystem;

class CountingLogic : public Framework::UIFormLogic {
  REFLECT_CLASS(CountingLogic, Framework::UIFormLogic)
 public:
  static void Bind(Reflect::ClassBuilder<CountingLogic>&) {}
  void OnOpen(const std::any& userData) override {
    UIFormLogic::OnOpen(userData);
    ++opens;
  }
  static inline long opens = 0;
};

const std::string kAsset = "Assets/Game/BuildResources/UI/Prefabs/Bench.prefab";

struct Scene {
  Scene() {
    Game::Runtime::RegisterClientLayers();
    Reflect::Registry::Register<CountingLogic>("Bench", "CountingLogic");
    folder = fs::temp_directory_path() / ("ui_form_bench_" + std::to_string(::getpid()));
    fs::create_directories((folder / kAsset).parent_path());
    std::ofstream(folder / kAsset) << R"({"name": "Bench", "components": [{"type": "Bench.CountingLogic"}]})";
    auto* root = new Engine::GameObject("Framework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(folder.string());
    root->AddComponent<Framework::EventComponent>();
    ui = root->AddComponent<Framework::UIComponent>();
    ui->AddUIGroup("Main", 100);
    // The first open loads the asset and makes the instance that the cycles reuse.
    const int first = ui->OpenUIForm(kAsset, "Main", 0, false, {});
    // The asset is read on the resource worker thread: wait for it on the wall clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ui->HasUIForm(first) && std::chrono::steady_clock::now() < until) {
      player.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ui->HasUIForm(first)) std::fprintf(stderr, "the first open did not end\n");
    ui->CloseUIForm(first, {});
    player.RunFrame();
  }
  ~Scene() { fs::remove_all(folder); }

  void Cycle() {
    const int serialId = ui->OpenUIForm(kAsset, "Main", 0, false, userData);
    player.RunFrame();
    ui->CloseUIForm(serialId, userData);
    player.RunFrame();
  }
  void Idle() {
    player.RunFrame();
    player.RunFrame();
  }

  Engine::Player player{{.fixedDt = 1.0 / 60, .unpaced = true}};
  fs::path folder;
  Framework::UIComponent* ui = nullptr;
  std::any userData;
};

Scene& scene() {
  static Scene s;
  return s;
}

void IdleFrames(benchmark::State& state) {
  for (auto _ : state) scene().Idle();
}

void PooledOpenClose(benchmark::State& state) {
  for (auto _ : state) scene().Cycle();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Scene& s = scene();
  for (int i = 0; i < 50; ++i) s.Cycle();  // warm-up: pools and queues reach their sizes
  const long opensBefore = CountingLogic::opens;
  using BenchSupport::HeapAllocations;
  const double idle = HeapAllocations::PrintPer("two idle frames", "two frames", 1000, 0, [&] { s.Idle(); });
  const double cycle =
      HeapAllocations::PrintPer("pooled open/close of a UI form, two frames", "cycle", 1000, 0, [&] { s.Cycle(); });
  std::printf("UI form alone: %.3f heap allocations per pooled open/close cycle (goal 0); %ld opens\n", cycle - idle,
              CountingLogic::opens - opensBefore);

  benchmark::RegisterBenchmark("IdleFrames", IdleFrames)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("PooledOpenClose", PooledOpenClose)->Repetitions(5)->ReportAggregatesOnly(true);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto idleTime = reporter.median.find("IdleFrames");
  auto cycleTime = reporter.median.find("PooledOpenClose");
  if (idleTime != reporter.median.end() && cycleTime != reporter.median.end())
    std::printf("pooled open/close cycle: idle frames / cycle time = %.3f\n", idleTime->second / cycleTime->second);
  benchmark::Shutdown();
}
