// Damage numbers after warm-up: what one pooled number costs against making
// a fresh one, and the heap allocations per number, split into what the
// engine (finding the main camera), the UI toolkit (laying the number's text
// out), the UI toolkit and tween layer (the number's four UI tweens) and the
// program itself make; and what each frame in between costs the engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "MedianReporter.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/ClientLayers.h"
#include "game/effects/EmitComponent.h"
#include "game/effects/EmitManager.h"
#include "support/AllocationCounter.h"
#include "tween/TweenManager.h"
#include "uikit/GGraph.h"
#include "uikit/GTextField.h"
#include "uikit/GTweener.h"
#include "uikit/UIObjectFactory.h"

namespace {

using Game::Runtime::EmitComponent;
using Game::Runtime::EmitManager;

// Frames of 1/50 s: a number lives 1.16 s, 60 frames see it back in the pool.
constexpr int kLife = 60;

struct Battle {
  Battle() {
    Game::Runtime::RegisterClientLayers();
    Engine::Screen::SetSize(640, 360);
    Engine::SceneManager::CreateScene("bench");
    auto* cam = new Engine::GameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>();
    owner = (new Engine::GameObject("hero"))->transform();
    manager = (new Engine::GameObject("GameFramework"))->AddComponent<EmitManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) player.RunFrame();
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::Transform* owner = nullptr;
  EmitManager* manager = nullptr;
};

Battle& battle() {
  static Battle b;
  return b;
}

const std::string kHurt = "-1234";

void PooledNumber(benchmark::State& state) {
  Battle& b = battle();
  for (auto _ : state) {
    b.manager->Emit(b.owner, 0, kHurt, false);
    state.PauseTiming();
    b.Frames(kLife);
    state.ResumeTiming();
  }
}
BENCHMARK(PooledNumber)->Repetitions(5)->ReportAggregatesOnly(true);

// The baseline: a fresh number each time, disposed once it has run. Only
// showing the number is timed, not the frames it runs for.
void FreshNumber(benchmark::State& state) {
  Battle& b = battle();
  for (auto _ : state) {
    auto* com = UIKit::UIObjectFactory::New<EmitComponent>();
    com->SetHurt(b.owner, 0, kHurt, false);
    state.PauseTiming();
    b.Frames(kLife);
    com->Dispose();
    state.ResumeTiming();
  }
}
BENCHMARK(FreshNumber)->Repetitions(5)->ReportAggregatesOnly(true);

long AllocationsOf(const std::function<void()>& work) {
  const long before = TestSupport::AllocationCounter::Count();
  work();
  return TestSupport::AllocationCounter::Count() - before;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double pooled = reporter.median["PooledNumber"], fresh = reporter.median["FreshNumber"];
  if (pooled > 0 && fresh > 0)
    std::printf("showing a pooled number / showing a fresh one: %.3fx\n", pooled / fresh);

  Battle& b = battle();
  constexpr int kNumbers = 100;
  for (int i = 0; i < 3; ++i) b.manager->Emit(b.owner, 0, kHurt, false);
  b.Frames(kLife);
  const long frames = AllocationsOf([&] { b.Frames(kLife * kNumbers); });
  const long numbers = AllocationsOf([&] {
    for (int i = 0; i < kNumbers; ++i) {
      b.manager->Emit(b.owner, 0, kHurt, false);
      b.Frames(kLife);
    }
  });
  const long total = numbers - frames;
  const long engine = AllocationsOf([&] {
    for (int i = 0; i < kNumbers; ++i) benchmark::DoNotOptimize(Engine::Camera::main());
  });
  auto* probe = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  const long ui = AllocationsOf([&] {
    for (int i = 0; i < kNumbers; ++i) {
      UIKit::GTweener::TweenFade(probe, 0, 0.5f)->SetDelay(0.5f);
      UIKit::GTweener::TweenScale(probe, {5, 5}, 0.06f)->OnComplete([probe] { probe->SetAlpha(1); });
      UIKit::GTweener::TweenScale(probe, {2.5f, 2.5f}, 0.1f)->OnComplete([probe] { probe->SetAlpha(1); });
      UIKit::GTweener::TweenMoveY(probe, 0, 1.0f)->OnComplete([probe] { probe->SetAlpha(1); });
      Tween::TweenManager::KillAll(false);
      b.Frames(1);
    }
  }) - AllocationsOf([&] { b.Frames(kNumbers); });
  auto* text = UIKit::UIObjectFactory::New<UIKit::GTextField>();
  text->SetUBBEnabled(true);  // as a number's text is
  text->SetText(kHurt);
  const long layout = AllocationsOf([&] {
    for (int i = 0; i < kNumbers; ++i) text->SetText(kHurt);
  });
  std::printf("heap allocations per damage number after warm-up: %.2f in all (goal 0)\n",
              static_cast<double>(total) / kNumbers);
  std::printf("  engine (main camera lookup): %.2f\n", static_cast<double>(engine) / kNumbers);
  std::printf("  UI toolkit (the text's layout): %.2f\n", static_cast<double>(layout) / kNumbers);
  std::printf("  UI toolkit and tween layer (four UI tweens): %.2f\n", static_cast<double>(ui) / kNumbers);
  std::printf("  program (the rest): %.2f\n", static_cast<double>(total - engine - layout - ui) / kNumbers);
  std::printf("heap allocations per frame with a camera (engine; left out above): %.2f\n",
              static_cast<double>(frames) / (kLife * kNumbers));
  benchmark::Shutdown();
  return 0;
}
