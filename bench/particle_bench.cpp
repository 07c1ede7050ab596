// 100 particle systems of about 200 particles each (200 a second living one
// second, from a cone, with gravity) simulated by one frame's time, against a
// plain struct-of-arrays loop doing the same arithmetic: ageing, removing the
// dead, integrating and emitting with the same random draws. Both start from
// the same steady state; the summary prints plain / systems.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "MedianReporter.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/Player.h"
#include "game/ClientLayers.h"

namespace {

// Two static worlds, one of engine particle systems and one of PlainSystem arrays, are warmed up
// for 1.2 simulated seconds and then stepped by 1/60 s per iteration. Their state carries over
// between iterations, with births balancing deaths. main prints the plain loop's median time over
// the engine's, so a figure below 1 means the engine is slower.
constexpr int kSystems = 100;
constexpr float kRate = 200, kLifetime = 1, kSpeed = 5, kGravity = 1, kAngle = 25, kRadius = 1;
constexpr float kFrame = 1.0f / 60;
constexpr float kPi = 3.14159265358979f;

// The baseline: one system's particles and its emission, nothing else.
struct PlainSystem {
  // Index i is one particle across all thirteen lists. A list added here must also be filled in
  // Emit and named in Step's removal loop, or the lengths drift apart.
  std::vector<float> x, y, z, vx, vy, vz, age, lifetime, size, r, g, b, a;
  double carry = 0;
  // Must not be zero: the shifts and xors in Random would then give zero for ever.
  std::uint64_t random = 0x9E3779B97F4A7C15ull;

  float Random() {
    random ^= random >> 12;
    random ^= random << 25;
    random ^= random >> 27;
    // Keeps the top 24 bits of the product and divides by 2^24, giving a value in [0, 1) that a
    // float holds exactly.
    return static_cast<float>((random * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
  }
  void Emit() {
    // The square root spreads points evenly over the disc: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the area.
    float rho = std::sqrt(Random()), theta = 2 * kPi * Random();
    float spread = std::sin(kAngle * kPi / 180);
    float px = rho * std::cos(theta), py = rho * std::sin(theta);
    x.push_back(px * kRadius), y.push_back(py * kRadius), z.push_back(0);
    vx.push_back(px * spread * kSpeed), vy.push_back(py * spread * kSpeed);
    // Completes a unit direction before scaling by speed. At the centre it points straight along
    // z; at the rim it tilts 25 degrees, with vz about 4.53.
    vz.push_back(std::sqrt(1 - spread * spread * rho * rho) * kSpeed);
    age.push_back(0), lifetime.push_back(kLifetime), size.push_back(1);
    r.push_back(1), g.push_back(1), b.push_back(1), a.push_back(1);
  }
  void Step(float dt) {
    float fall = kGravity * 9.81f * dt;
    // Runs backwards because removal moves the last particle into slot i. That one has already
    // been stepped, so none is skipped or aged twice.
    for (std::size_t i = age.size(); i-- > 0;) {
      age[i] += dt;
      if (age[i] >= lifetime[i]) {
        for (auto* list : {&x, &y, &z, &vx, &vy, &vz, &age, &lifetime, &size, &r, &g, &b, &a}) {
          (*list)[i] = list->back();
          list->pop_back();
        }
        continue;
      }
      vy[i] -= fall;
      x[i] += vx[i] * dt;
      y[i] += vy[i] * dt;
      z[i] += vz[i] * dt;
    }
    // Carries the fraction of a particle to the next step: at 1/60 s each step adds 3.33, so from
    // zero the counts run 3, 3, 4.
    carry += kRate * dt;
    int n = static_cast<int>(std::floor(carry));
    carry -= n;
    for (int k = 0; k < n; ++k) Emit();
  }
};

struct World {
  World() : player(Engine::PlayerOptions{.fixedDt = kFrame, .unpaced = true}) {
    for (int i = 0; i < kSystems; ++i) {
      auto* ps = (new Engine::GameObject("fx"))->AddComponent<Engine::ParticleSystem>();
      ps->main()->startLifetime = kLifetime;
      ps->main()->startSpeed = kSpeed;
      ps->main()->gravityModifier = kGravity;
      ps->main()->playOnAwake = false;
      ps->emission()->rateOverTime = kRate;
      ps->shape()->angle = kAngle;
      ps->SetUseAutoRandomSeed(false);
      ps->SetRandomSeed(i);
      ps->Simulate(1.2f, false, true, true);  // in steps of 0.02 s
      systems.push_back(ps);
    }
  }
  Engine::Player player;
  std::vector<Engine::ParticleSystem*> systems;
};

void Systems(benchmark::State& state) {
  // Static, so repeated calls skip the warm-up, and local, so it is built after main has
  // registered the layers.
  static World world;
  long particles = 0;
  for (auto _ : state) {
    for (Engine::ParticleSystem* ps : world.systems) ps->Simulate(kFrame, false, false, false);
    particles = world.systems[0]->particleCount();
  }
  state.counters["particles/system"] = static_cast<double>(particles);
}
BENCHMARK(Systems)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state) {
  static std::vector<PlainSystem> plain = [] {
    std::vector<PlainSystem> out(kSystems);
    for (auto& s : out)
      for (int k = 0; k < 60; ++k) s.Step(0.02f);
    return out;
  }();
  for (auto _ : state) {
    for (PlainSystem& s : plain) s.Step(kFrame);
    benchmark::DoNotOptimize(plain[0].x.data());
  }
  state.counters["particles/system"] = static_cast<double>(plain[0].age.size());
}
BENCHMARK(PlainLoop)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Game::Runtime::RegisterClientLayers();
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.median.contains("Systems") && reporter.median.contains("PlainLoop"))
    std::printf("%d systems of ~%d particles: particle systems simulate at %.2fx the speed of a plain loop\n", kSystems,
                static_cast<int>(kRate * kLifetime), reporter.median["PlainLoop"] / reporter.median["Systems"]);
  benchmark::Shutdown();
  return 0;
}
