// A form of 200 visible items from one atlas (180 pictures and 20 labels
// between them) drawn by the stage camera: draws per frame with batching
// against the same form drawn one draw per quad, and the frame time of both.
// Then the heap allocations of a pooled form's open and close (taken from
// the pool, put on the root, taken off and back into the pool) after warm-up,
// counted by the counting allocator. Prints the draw counts, their ratio and
// the allocations per cycle.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "engine/device/Screen.h"
#include "game/ClientLayers.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "support/AllocationCounter.h"
#include "uikit/GComponent.h"
#include "uikit/GObjectPool.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/Stage.h"
#include "uikit/StageRenderer.h"
#include "uikit/UIObjectFactory.h"
#include "uikit/UIPackage.h"

namespace {

constexpr int kItems = 200;
constexpr int kLabelEvery = 10;

const char* kDescription = R"({"package": "Bench", "id": "bench",
  "atlases": [{"id": "a", "file": "Bench_atlas0.png"}],
  "items": [{"id": "i", "name": "cell", "type": "image", "atlas": "a", "rect": [0, 0, 16, 16]},
            {"id": "f", "name": "Form", "type": "component", "size": [640, 480]}]})";

struct Bench {
  std::unique_ptr<Engine::Texture2D> atlas;
  std::unique_ptr<Engine::Player> player;
  UIKit::GComponent* form = nullptr;

  Bench() {
    Game::Runtime::RegisterClientLayers();
    Engine::GraphicsDevice::Start(640, 480);
    Engine::Screen::SetSize(640, 480);
    atlas = std::make_unique<Engine::Texture2D>(64, 64);
    atlas->SetPixels(std::vector<Engine::Color>(64 * 64, Engine::Color{0.9f, 0.6f, 0.2f, 1}));
    atlas->Apply();
    std::string text(kDescription);
    UIKit::UIPackage::AddPackage(Reflect::Bytes(text.begin(), text.end()), "Bench",
                                 [this](const std::string&, const std::string&) -> Engine::Object* { return atlas.get(); });
    player = std::make_unique<Engine::Player>(Engine::PlayerOptions{0.02, true, 60});
    form = MakeForm();
    UIKit::GRoot::inst().AddChild(form);
  }

  static UIKit::GComponent* MakeForm() {
    UIKit::GComponent* form = UIKit::UIPackage::CreateObjectOf("Bench", "Form")->asCom();
    form->drawCallBatching = true;
    for (int i = 0; i < kItems; ++i) {
      float x = static_cast<float>(i % 20) * 32, y = static_cast<float>(i / 20) * 40;
      if (i % kLabelEvery == kLabelEvery - 1) {
        auto* label = UIKit::UIObjectFactory::New<UIKit::GTextField>();
        label->SetText(std::to_string(i));
        label->SetPosition(x, y);
        form->AddChild(label);
      } else {
        UIKit::GObject* cell = UIKit::UIPackage::CreateObjectFromURL("ui://Bench/cell");
        cell->SetPosition(x, y);
        form->AddChild(cell);
      }
    }
    return form;
  }

  int Frame() {
    player->RunFrame();
    benchmark::DoNotOptimize(Engine::Render::RenderDevice::ReadPixels(0, 0, 1, 1));
    return UIKit::Stage::inst().renderer()->drawCount();
  }
};

Bench& bench() {
  static Bench* b = new Bench();  // lives to the end of the process, with the device
  return *b;
}

int drawsBatched = 0, drawsUnbatched = 0;

void Batched(benchmark::State& state) {
  bench();
  UIKit::Stage::inst().renderer()->batching = true;
  for (auto _ : state) drawsBatched = bench().Frame();
  state.counters["draws"] = drawsBatched;
}
BENCHMARK(Batched)->Repetitions(5)->Unit(benchmark::kMillisecond);

void OneDrawPerQuad(benchmark::State& state) {
  bench();
  UIKit::Stage::inst().renderer()->batching = false;
  for (auto _ : state) drawsUnbatched = bench().Frame();
  state.counters["draws"] = drawsUnbatched;
  UIKit::Stage::inst().renderer()->batching = true;
}
BENCHMARK(OneDrawPerQuad)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Allocations of one open and close of a pooled form, after warm-up.
double allocationsPerCycle() {
  Bench& b = bench();
  b.form->RemoveFromParent();
  UIKit::GObjectPool pool;
  const std::string url = "ui://Bench/Form";
  pool.ReturnObject(b.form);
  auto cycle = [&] {
    UIKit::GObject* form = pool.GetObject(url);
    UIKit::GRoot::inst().AddChild(form);
    form->RemoveFromParent();
    pool.ReturnObject(form);
  };
  for (int i = 0; i < 10; ++i) cycle();
  constexpr int kCycles = 1000;
  long before = TestSupport::AllocationCounter::Count();
  for (int i = 0; i < kCycles; ++i) cycle();
  long after = TestSupport::AllocationCounter::Count();
  b.form = pool.GetObject(url)->asCom();
  UIKit::GRoot::inst().AddChild(b.form);
  return static_cast<double>(after - before) / kCycles;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (drawsBatched > 0)
    std::printf("%d items from one atlas: %d draws per frame batched, %d one draw per quad (%.1fx fewer draws)\n", kItems,
                drawsBatched, drawsUnbatched, static_cast<double>(drawsUnbatched) / drawsBatched);
  if (reporter.median.contains("Batched") && reporter.median.contains("OneDrawPerQuad"))
    std::printf("a batched frame takes %.2fx the time of one drawn with a draw per quad\n",
                reporter.median["Batched"] / reporter.median["OneDrawPerQuad"]);
  std::printf("heap allocations per pooled form open and close after warm-up: %.2f\n", allocationsPerCycle());
  return 0;
}
