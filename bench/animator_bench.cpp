// 500 animators, each playing a looping clip of three curves (its object's
// height and scale, a child's turn) with an event, advanced by one frame's
// time, against a plain loop that samples the same curves at the same times
// and writes the same transforms. The summary prints plain / animators.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "MedianReporter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "game/ClientLayers.h"

namespace {

// Times one frame's advance of many animators, then the same sampling done by hand, both over one
// shared static world that is built on first use, before the timed loop starts. The animators are
// advanced directly with a fixed step, not through the player. Both sides spread their objects
// evenly over the clip and watch for the same event time, so that their work is comparable. The
// reporter keeps the median of each side's repetitions and main divides them; a ratio above 1
// means the animators were faster.
constexpr int kAnimators = 500;
constexpr float kFrame = 1.0f / 60;

// The first and last keys of each curve are equal, so the loop has no jump at 1.5 s. PlainLoop
// depends on this text: it takes the curves by their order here and has the event time 0.5 written
// in.
const char* kController = R"({"clips": [{"name": "Bob", "loop": true, "length": 1.5,
  "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.75, 0.3], [1.5, 0]]},
             {"property": "localScale.x", "keys": [[0, 1], [0.75, 1.1], [1.5, 1]]},
             {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, -30], [0.75, 30], [1.5, -30]]}],
  "events": [{"time": 0.5, "functionName": "Step"}]}],
  "layers": [{"name": "Base Layer", "states": [{"name": "Bob", "clip": "Bob"}]}]})";

class Stepper : public Engine::MonoBehaviour {
 public:
  int steps = 0;
  void Awake() override { AddMessageHandler("Step", [this](const Reflect::Variant&) { ++steps; }); }
};

struct Actor {
  Engine::Transform* body;
  Engine::Transform* arm;
};

struct World {
  World()
      : player(Engine::PlayerOptions{.fixedDt = kFrame, .unpaced = true}),
        controller(Engine::RuntimeAnimatorController::Parse(kController, "Bob.controller")) {
    for (int i = 0; i < kAnimators; ++i) {
      auto* body = new Engine::GameObject("actor");
      auto* arm = new Engine::GameObject("Arm");
      // The child's name has to stay Arm, the path of the third curve.
      arm->transform()->SetParent(body->transform(), false);
      body->AddComponent<Stepper>();
      auto* animator = body->AddComponent<Engine::Animator>();
      animator->SetRuntimeAnimatorController(controller.get());
      animator->Play("Bob", 0, static_cast<float>(i) / kAnimators);
      animators.push_back(animator);
      actors.push_back({body->transform(), arm->transform()});
    }
  }
  Engine::Player player;
  std::unique_ptr<Engine::RuntimeAnimatorController> controller;
  std::vector<Engine::Animator*> animators;
  std::vector<Actor> actors;
};

World& world() {
  static World w;
  return w;
}

void Animators(benchmark::State& state) {
  World& w = world();
  for (auto _ : state)
    for (Engine::Animator* a : w.animators) a->Update(kFrame);
}
BENCHMARK(Animators)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state) {
  World& w = world();
  const Engine::AnimationClip& clip = *w.controller->animationClips()[0];
  const auto& curves = clip.curves();
  std::vector<double> times(kAnimators);
  // The same spread as the start offsets given to Play: object 250 starts at 1.5 * 250 / 500 =
  // 0.75 s, half way through the clip.
  for (int i = 0; i < kAnimators; ++i) times[i] = clip.length() * i / kAnimators;
  int steps = 0;
  for (auto _ : state) {
    for (int i = 0; i < kAnimators; ++i) {
      double before = times[i];
      times[i] += kFrame;
      float t = static_cast<float>(std::fmod(times[i], clip.length()));
      // Counts the event when the step crosses 0.5 s: going from 0.49 to 0.507 counts, while
      // wrapping from 1.49 to 0.007 does not, as it starts past 0.5.
      if (std::fmod(before, clip.length()) < 0.5 && t >= 0.5) ++steps;
      Engine::Transform* body = w.actors[i].body;
      // Read first because each curve drives one component and the other two must be kept.
      Engine::Vector3 p = body->localPosition(), s = body->localScale();
      p.y = curves[0].curve.Evaluate(t);
      s.x = curves[1].curve.Evaluate(t);
      body->SetLocalPosition(p);
      body->SetLocalScale(s);
      Engine::Vector3 e = w.actors[i].arm->localEulerAngles();
      e.z = curves[2].curve.Evaluate(t);
      w.actors[i].arm->SetLocalEulerAngles(e);
    }
  }
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(PlainLoop)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Game::Runtime::RegisterClientLayers();
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark filter can leave either one out, and operator[] would then add a zero and spoil
  // the ratio.
  if (reporter.median.contains("Animators") && reporter.median.contains("PlainLoop"))
    std::printf("%d animators of three curves: animators advance at %.2fx the speed of a plain loop sampling them\n",
                kAnimators, reporter.median["PlainLoop"] / reporter.median["Animators"]);
  benchmark::Shutdown();
  return 0;
}
