// 200 agents walking a nav mesh with obstacles for 50 ticks: NavMeshAgent
// components stepped through the engine (parameters, the crowd, objects
// following and arriving) against a DetourCrowd of the same agents, with the
// same settings and destinations, updated directly on the same nav mesh.
// Prints our speed / DetourCrowd's.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navmesh/NavMeshData.h"
#include "MedianReporter.h"
#include "reflect/ReflectTypes.h"

namespace {

// Both benchmarks share one Setup, built on first use: it makes the mesh, picks start and goal
// pairs and creates the engine's agents. Each iteration puts 200 agents at their starts and
// requests their goals untimed, then times the 50 steps by hand. main divides the crowd's median
// time by the engine's, so 1.0 means equal speed and a higher figure means the engine is faster.
constexpr int kAgents = 200;
constexpr int kTicks = 50;
constexpr float kTick = 0.02f;

// A 60 x 60 ground with a 5 x 5 grid of 2 x 2 pillars.
Engine::NavServer::NavMeshGeometry ground() {
  Engine::NavServer::NavMeshGeometry g;
  // Adds two triangles, (0, 1, 2) and (0, 2, 3), counted from base. base must be read before the
  // vertices go in: the second quad starts at 4 and gets 4 5 6, 4 6 7. walkable holds one entry
  // per triangle, hence the value twice.
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, bool walkable) {
    int base = static_cast<int>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), {a, b, c, d});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    g.walkable.insert(g.walkable.end(), {walkable, walkable});
  };
  // This corner order makes the ground's normal, (b - a) x (c - a), point up along +y.
  quad({-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}, true);
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) {
      // Centres fall at -20, -10, 0, 10 and 20 on both axes.
      float x = i * 10.0f, z = j * 10.0f;
      glm::vec3 p[8] = {{x - 1, 0, z - 1}, {x + 1, 0, z - 1}, {x + 1, 0, z + 1}, {x - 1, 0, z + 1},
                        {x - 1, 2, z - 1}, {x + 1, 2, z - 1}, {x + 1, 2, z + 1}, {x - 1, 2, z + 1}};
      // Four walls, then the top at y = 2. The base rests on the ground and gets no face.
      quad(p[0], p[1], p[5], p[4], false);
      quad(p[1], p[2], p[6], p[5], false);
      quad(p[2], p[3], p[7], p[6], false);
      quad(p[3], p[0], p[4], p[7], false);
      quad(p[4], p[5], p[6], p[7], false);
    }
  return g;
}

struct Setup {
  // starts[i], goals[i] and agents[i] belong together, so the three lists must keep the same
  // length and order.
  std::vector<glm::vec3> starts, goals;
  std::vector<Engine::NavMeshAgent*> agents;
  Engine::NavServer::NavMeshData* mesh = nullptr;
  Setup() {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    Engine::NavServer::NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    settings.cellHeight = 0.2f;
    Engine::NavMeshWorld::SetMesh(Engine::NavServer::NavMeshData::Build(ground(), settings), nullptr);
    mesh = Engine::NavMeshWorld::mesh();
    // The fixed seed gives the same agents on every run with the same standard library.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-27, 27);
    // If either sample comes back empty the whole pair is dropped and drawn again, which keeps
    // starts and goals matched.
    while (static_cast<int>(starts.size()) < kAgents) {
      auto s = mesh->SamplePosition({spread(random), 0, spread(random)}, 0.3f);
      auto g = mesh->SamplePosition({spread(random), 0, spread(random)}, 0.3f);
      if (!s || !g) continue;
      starts.push_back(*s);
      goals.push_back(*g);
    }
    for (const glm::vec3& s : starts) {
      auto* object = new Engine::GameObject("agent");
      object->transform()->SetPosition(s);
      agents.push_back(object->AddComponent<Engine::NavMeshAgent>());
    }
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

using Clock = std::chrono::steady_clock;

void ThroughNavMeshAgents(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    // Without this reset an iteration would begin where the last one ended, one simulated second
    // (50 x 0.02) further on.
    for (int i = 0; i < kAgents; ++i) {
      s.agents[i]->Warp(s.starts[i]);
      s.agents[i]->SetDestination(s.goals[i]);
    }
    auto start = Clock::now();
    for (int t = 0; t < kTicks; ++t) Engine::NavMeshWorld::Step(kTick);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(ThroughNavMeshAgents)->Repetitions(5)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void DetourCrowdDirectly(benchmark::State& state) {
  Setup& s = setup();
  dtQueryFilter filter;
  // Half extents of the search box: 2 units either way in x and z, 4 in y.
  const float reach[3] = {2, 4, 2};
  for (auto _ : state) {
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(1024, 2.0f, &s.mesh->native());
    // Copies the preset in slot 0, changes three fields and stores it in slot 3, which the agents
    // select through obstacleAvoidanceType.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &avoidance);
    for (int i = 0; i < kAgents; ++i) {
      dtCrowdAgentParams p{};
      p.radius = 0.5f;
      p.height = 2;
      p.maxSpeed = 3.5f;
      p.maxAcceleration = 8;
      p.collisionQueryRange = p.radius * 12;
      p.pathOptimizationRange = p.radius * 30;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      p.obstacleAvoidanceType = 3;
      p.separationWeight = 2;
      float at[3];
      dtPolyRef ref;
      s.mesh->query().findNearestPoly(&s.starts[i].x, reach, &filter, &ref, at);
      int agent = crowd->addAgent(at, &p);
      float goal[3];
      // Overwrites ref, so requestMoveTarget receives the goal's polygon and not the start's.
      s.mesh->query().findNearestPoly(&s.goals[i].x, reach, &filter, &ref, goal);
      crowd->requestMoveTarget(agent, ref, goal);
    }
    // requestMoveTarget only records the request; the path search happens in update and so is
    // timed.
    auto start = Clock::now();
    for (int t = 0; t < kTicks; ++t) crowd->update(kTick, nullptr);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    dtFreeCrowd(crowd);
  }
}
BENCHMARK(DetourCrowdDirectly)->Repetitions(5)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark filter may leave one side out, and then there is no ratio to print.
  if (reporter.median.contains("ThroughNavMeshAgents") && reporter.median.contains("DetourCrowdDirectly"))
    std::printf("%d agents, %d ticks: NavMeshAgents run at %.2fx the speed of DetourCrowd called directly\n", kAgents,
                kTicks, reporter.median["DetourCrowdDirectly"] / reporter.median["ThroughNavMeshAgents"]);
  benchmark::Shutdown();
  return 0;
}
