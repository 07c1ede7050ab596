// 10 000 ray casts through Physics.Raycast (filters, the sync check, hits
// turned into RaycastHit) against the same casts straight to Bullet's
// rayTest on the same collision world, among 400 colliders of every kind.
// Prints our speed / Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cstdio>
#include <random>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "MedianReporter.h"
#include "reflect/ReflectTypes.h"

namespace {

// A shared World places the colliders and prepares one list of rays, which both benchmarks cast in
// full on every iteration while counting hits. One goes through the engine's call, the other
// converts each ray to Bullet's vectors and asks the native world. main prints Bullet's median
// time over the engine's, so 1.0 means equal speed.
constexpr int kRays = 10000;
constexpr int kSide = 20;  // colliders on a 20 x 20 grid

struct World {
  std::vector<Engine::Ray> rays;
  World() {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    std::mt19937 random(7);
    // The grid spans 0 to 38 and x runs from -2 to 42, so some rays start or end beside it.
    std::uniform_real_distribution<float> spread(-2, 2 * kSide + 2), height(0.2f, 1.8f);
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z) {
        auto* g = new Engine::GameObject("c");
        g->transform()->SetPosition({x * 2.0f, 1, z * 2.0f});
        // Kinds alternate along diagonals: (0, 0) is a box, (0, 1) a sphere, (0, 2) a capsule.
        switch ((x + z) % 3) {
          case 0: g->AddComponent<Engine::BoxCollider>(); break;
          case 1: g->AddComponent<Engine::SphereCollider>(); break;
          default: g->AddComponent<Engine::CapsuleCollider>(); break;
        }
      }
    for (int i = 0; i < kRays; ++i) {
      // Rays start in front of the grid at z = -5 and aim at z = 45 behind it, crossing every row.
      Engine::Vector3 from{spread(random), height(random), -5};
      Engine::Vector3 to{spread(random), height(random), 2 * kSide + 5};
      rays.push_back({from, Engine::Vector3Math::Normalize(to - from)});
    }
    // Done once here because BulletRayTest goes straight to the native world and makes no sync
    // call of its own.
    Engine::Physics::SyncTransforms();
  }
};

World& world() {
  static World w;
  return w;
}

// The longest start-to-target distance is about 67 (44 across, 50 deep), so 100 takes every ray
// beyond the grid.
constexpr float kLength = 100;

void ThroughPhysicsRaycast(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    int hits = 0;
    for (const Engine::Ray& ray : w.rays) hits += Engine::Physics::Raycast(ray, kLength).has_value();
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(ThroughPhysicsRaycast)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BulletRayTest(benchmark::State& state) {
  World& w = world();
  btCollisionWorld& bullet = Engine::PhysicsWorld::server().native();
  for (auto _ : state) {
    int hits = 0;
    for (const Engine::Ray& ray : w.rays) {
      btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
      Engine::Vector3 end = ray.origin + ray.direction * kLength;
      btVector3 to(end.x, end.y, end.z);
      // Needs to be new for each ray: it remembers the closest hit so far, which would cut the
      // next cast short.
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      bullet.rayTest(from, to, callback);
      hits += callback.hasHit();
    }
    // Uses the count so that the compiler cannot drop the casts.
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BulletRayTest)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.median.contains("ThroughPhysicsRaycast") && reporter.median.contains("BulletRayTest"))
    std::printf("%d ray casts among %d colliders: Physics.Raycast runs at %.2fx the speed of Bullet's rayTest\n", kRays,
                kSide * kSide, reporter.median["BulletRayTest"] / reporter.median["ThroughPhysicsRaycast"]);
  benchmark::Shutdown();
  return 0;
}
