// Nav meshes baked from a scene's own template geometry, and agents walking
// them: round obstacles, to unreachable places, with and without turning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/player/Player.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneManager.h"
#include "reflect/ConversionError.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::GameObject;
using Engine::NavMeshAgent;
using Engine::NavMeshPathStatus;
using Engine::Vector3;

// A 20 x 20 ground with a wall 8 wide across its middle (x -4..4, z -0.5..0.5),
// and a 5 x 5 island at x 30 that no path reaches.
const char* kScene = R"({"name": "Nav", "objects": [
  {"name": "Ground", "transform": {"scale": [2, 1, 2]},
   "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Plane"}}, {"type": "Engine.NavMeshSource"}]},
  {"name": "Wall", "transform": {"position": [0, 1, 0], "scale": [8, 2, 1]},
   "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Cube"}},
                  {"type": "Engine.NavMeshSource", "fields": {"walkable": false}}]},
  {"name": "Island", "transform": {"position": [30, 0, 0], "scale": [0.5, 1, 0.5]},
   "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Plane"}}, {"type": "Engine.NavMeshSource"}]},
  {"name": "Decoration", "transform": {"position": [-7, 0, 7]},
   "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Cube"}}]},
  {"name": "Navigation", "components": [{"type": "Engine.NavMeshSurface", "fields": {"cellSize": 0.2}}]}
]})";

// Compares positions in the ground plane only. Height is left out, so an agent standing a little
// above or below y 0 does not upset the distances.
float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The player is a member, so it exists before SetUp loads the scene. Tests query the mesh without
// running a frame first, which relies on the surface baking during the load.
class Navigation : public ::testing::Test {
 protected:
  // Single mode replaces the scene that was loaded, so a test starts from a freshly baked mesh and
  // without another test's agents.
  void SetUp() override { Engine::SceneManager::LoadSceneFromText(kScene, "Nav.unity", Engine::LoadSceneMode::Single); }
  // The object is placed before the component is added, so the agent starts at its final spot and
  // can be on the mesh before a frame has run. An acceleration of 40 brings it to speed 6 in about
  // 0.15 s, so ramp-up hardly counts in the walks.
  NavMeshAgent* agent(const Vector3& at, float speed = 6) {
    auto* g = new GameObject("agent");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<NavMeshAgent>();
    a->SetSpeed(speed);
    a->SetAcceleration(40);
    return a;
  }
  // Frames until the agent has arrived (false after `limit`), calling `each` after every frame.
  template <class Each>
  bool walk(NavMeshAgent* a, int limit, Each each) {
    // A limit of 400 frames is 8 s of game time, or 48 units at speed 6, well over the longest
    // route here. A stuck agent ends in false instead of hanging the test.
    for (int i = 0; i < limit; ++i) {
      TestSupport::PlayerFrames::Run(player, 1);
      each();
      // Both conditions are needed: a path still being computed may not show in hasPath yet, and a
      // finished computation only means the walk has begun. The callback runs first, so it also
      // sees the frame of arrival.
      if (!a->pathPending() && !a->hasPath()) return true;
    }
    return false;
  }
  // The step of 0.02 s is also the divisor for measured speed in the wall test, so the two must
  // change together.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

// SamplePosition finds the nearest mesh point within a reach, so a miss proves a hole only when
// the reach is shorter than the way to the nearest walkable ground.
TEST_F(Navigation, TheSceneBakesItsWalkableSourcesOnlyAndObstaclesBlock) {
  ASSERT_TRUE(Engine::NavMesh::hasNavMesh());
  // The point hovers 0.3 over the ground, so the hit should lie at y 0 and report about 0.3 as its
  // distance.
  auto ground = Engine::NavMesh::SamplePosition({3, 0.3f, 3}, 1);
  ASSERT_TRUE(ground.has_value());
  EXPECT_NEAR(ground->position.y, 0, 0.15);
  EXPECT_NEAR(ground->distance, 0.3f, 0.15);
  struct Case {
    const char* what;
    Vector3 point;
    float reach;
  };
  // Reaches are kept small on purpose. The wall fills z -0.5 to 0.5, so 0.3 from its middle stays
  // inside it, and its top at y 2 is 2 above the ground. The ground ends at x 10, so a reach of 1
  // from x 12 falls short.
  const Case nothing[] = {
      {"inside the wall", {0, 0, 0}, 0.3f},
      {"on the wall's top", {0, 2, 0}, 0.3f},
      {"under the decoration, which is no source", {-7, 1.1f, 7}, 0.3f},
      {"beyond the ground's edge", {12, 0, 0}, 1},
  };
  for (const Case& c : nothing) EXPECT_FALSE(Engine::NavMesh::SamplePosition(c.point, c.reach).has_value()) << c.what;
  // The decoration has no NavMeshSource, so it neither adds surface nor cuts any away: the ground
  // at its very centre is still found.
  EXPECT_TRUE(Engine::NavMesh::SamplePosition({-7, 0, 7}, 0.3f).has_value()) << "ground round the decoration";
  EXPECT_TRUE(Engine::NavMesh::SamplePosition({30, 0, 0}, 0.3f).has_value()) << "the island";
  // The last argument is a mask of areas. Zero matches none, although walkable ground lies right
  // at this point.
  EXPECT_FALSE(Engine::NavMesh::SamplePosition({3, 0, 3}, 1, 0).has_value()) << "no area asked for";
}

// The straight line from z -5 to z 5 at x 0 runs through the wall, so arriving requires a detour
// past x 4 or x -4.
TEST_F(Navigation, AnAgentWalksRoundTheWallAndStopsWithinItsStoppingDistance) {
  NavMeshAgent* a = agent({0, 0, -5});
  a->SetStoppingDistance(0.5f);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  float widest = 0;
  float fastest = 0;
  bool throughWall = false;
  // Starts at the agent's own position. Starting at the origin would make the first frame look
  // like 5 units in 0.02 s, a speed of 250.
  Vector3 last = a->transform()->position();
  bool arrived = walk(a, 400, [&] {
    Vector3 p = a->transform()->position();
    widest = std::max(widest, std::abs(p.x));
    fastest = std::max(fastest, flatDistance(p, last) / 0.02f);
    last = p;
    // Tests the agent's centre against the wall's footprint after each frame.
    if (std::abs(p.x) < 4 && std::abs(p.z) < 0.5f) throughWall = true;
  });
  ASSERT_TRUE(arrived) << "at " << last.x << ", " << last.z;
  EXPECT_FALSE(throughWall);
  EXPECT_GT(widest, 4.4f) << "round the wall's end, a radius clear of it";
  // The margin of 5 percent allows 6.3 units a second, or 0.126 a frame, for rounding and small
  // corrections.
  EXPECT_LE(fastest, 6 * 1.05f) << "never faster than its speed";
  EXPECT_LE(flatDistance(a->transform()->position(), {0, 0, 5}), 0.5f + 0.05f);
  EXPECT_GT(flatDistance(a->transform()->position(), {0, 0, 5}), 0.2f) << "stopped short, not walked on";
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  Vector3 stopped = a->transform()->position();
  // Twenty frames are 0.4 s, in which an agent still walking at speed 6 would cover 2.4 units.
  TestSupport::PlayerFrames::Run(player, 20);
  EXPECT_LT(flatDistance(a->transform()->position(), stopped), 0.05f) << "stays stopped";
  // The path is gone by now, yet the remaining distance still measures the gap to the destination,
  // about the stopping distance and not zero.
  EXPECT_NEAR(a->remainingDistance(), flatDistance(stopped, a->destination()), 0.05f);
}

// The island starts at x 27.5 and the ground ends at x 10. SetDestination still accepts the point,
// and the shortfall shows only in the path status and in the destination, which moves to the
// reachable end.
TEST_F(Navigation, AnUnreachableDestinationEndsAtTheNearestReachablePointAndSaysSo) {
  NavMeshAgent* a = agent({5, 0, -5});
  ASSERT_TRUE(a->SetDestination({30, 0, 0}));
  ASSERT_TRUE(walk(a, 400, [] {})) << a->transform()->position().x << " " << a->transform()->position().z << " pending "
                                   << a->pathPending() << " remaining " << a->remainingDistance() << " dest "
                                   << a->destination().x;
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
  Vector3 end = a->transform()->position();
  EXPECT_GT(end.x, 9) << "at the ground's edge nearest the island";
  EXPECT_NEAR(end.z, 0, 0.5f);
  EXPECT_LT(a->destination().x, 10) << "the destination it could reach, on this side";
  EXPECT_NEAR(a->destination().x, end.x, 0.5f) << "reached within the agent's radius";
}

// The two agents walk parallel lanes at z -5 and z 5, either side of the wall, so they stay out of
// each other's way. Both start facing -z, a quarter turn from their walking direction.
TEST_F(Navigation, RotationUpdatesTurnTheObjectOnlyWhenOn) {
  NavMeshAgent* turning = agent({-5, 0, -5});
  NavMeshAgent* fixed = agent({-5, 0, 5});
  fixed->updateRotation = false;
  const Engine::Quaternion facing = Engine::QuaternionMath::Euler(0, 180, 0);
  turning->transform()->SetRotation(facing);
  fixed->transform()->SetRotation(facing);
  ASSERT_TRUE(turning->SetDestination({5, 0, -5}));
  ASSERT_TRUE(fixed->SetDestination({5, 0, 5}));
  // In 1.2 s an agent covers at most 7.2 of its 10 units, so both are still under way when
  // checked.
  TestSupport::PlayerFrames::Run(player, 60);
  // Without this, an agent that never set off would pass the rotation check below.
  EXPECT_GT(fixed->transform()->position().x, -3) << "it moved";
  EXPECT_LT(Engine::QuaternionMath::Angle(fixed->transform()->rotation(), facing), 0.01f);
  Vector3 forward = turning->transform()->forward();
  // A forward x of 0.9 means within about 26 degrees of +x.
  EXPECT_GT(forward.x, 0.9f) << "turned towards +x, where it walks";
}

TEST_F(Navigation, StoppingWarpingAndSpeedChanges) {
  NavMeshAgent* a = agent({-5, 0, -5}, 3);
  ASSERT_TRUE(a->SetDestination({5, 0, -5}));
  TestSupport::PlayerFrames::Run(player, 10);
  a->SetIsStopped(true);
  Vector3 held = a->transform()->position();
  TestSupport::PlayerFrames::Run(player, 10);
  // The halt is immediate: braking from speed 3 at 40 would still slide about 0.11 units, over
  // this limit.
  EXPECT_LT(flatDistance(a->transform()->position(), held), 0.01f);
  EXPECT_TRUE(a->hasPath()) << "a stopped agent keeps its destination";
  a->SetIsStopped(false);
  a->SetSpeed(8);
  Vector3 before = a->transform()->position();
  TestSupport::PlayerFrames::Run(player, 25);
  // Half a second at the old speed of 3 gives 1.5 units at most, so more than 3 proves the new
  // speed took effect mid-path.
  EXPECT_GT(flatDistance(a->transform()->position(), before), 3) << "faster after the change";
  EXPECT_GT(Engine::Vector3Math::Magnitude(a->velocity()), 1);

  EXPECT_FALSE(a->SetDestination({1e30f, 0, 0})) << "beyond any scene";
  // The reach is as huge as the distance, so it is the size of the numbers that is refused, not a
  // mesh too far off.
  EXPECT_FALSE(Engine::NavMesh::SamplePosition({1e30f, 0, 0}, 1e30f).has_value());
  EXPECT_TRUE(a->Warp({7, 0, 7}));
  EXPECT_LT(flatDistance(a->transform()->position(), {7, 0, 7}), 0.01f);
  // A successful warp drops the path, and with it the remaining distance becomes zero.
  EXPECT_FALSE(a->hasPath());
  EXPECT_FLOAT_EQ(a->remainingDistance(), 0);
  TestSupport::LogCapture log;
  EXPECT_FALSE(a->Warp({50, 0, 50})) << "far off the mesh";
  EXPECT_LT(flatDistance(a->transform()->position(), {7, 0, 7}), 0.01f);
  // The failed warp left the transform in place but took the agent off the mesh, so even a
  // reachable destination is refused.
  EXPECT_FALSE(a->SetDestination({5, 0, 5})) << "off the mesh after a failed warp";
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "placed on a NavMesh"));
}

TEST_F(Navigation, SettingsThatAreNotFiniteOrAreNegativeAreRefused) {
  NavMeshAgent* a = agent({0, 0, -5});
  using Setter = void (NavMeshAgent::*)(float);
  // Pointers to members let one loop try each setter with NaN, a negative and an infinite value.
  for (Setter set : {&NavMeshAgent::SetSpeed, &NavMeshAgent::SetAcceleration, &NavMeshAgent::SetRadius,
                     &NavMeshAgent::SetHeight, &NavMeshAgent::SetAngularSpeed, &NavMeshAgent::SetStoppingDistance})
    for (float bad : {std::nanf(""), -1.0f, INFINITY}) EXPECT_THROW((a->*set)(bad), Reflect::ConversionError);
  EXPECT_FLOAT_EQ(a->speed(), 6) << "the setting before stays";
  // The agent must still walk after the refusals; a NaN that had slipped in would spread to its
  // position.
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  TestSupport::PlayerFrames::Run(player, 5);
  EXPECT_TRUE(std::isfinite(a->transform()->position().x));
}

TEST_F(Navigation, AnAgentMadeBeforeTheMeshJoinsItWhenItComes) {
  Engine::SceneManager::LoadSceneFromText(R"({"name": "Empty"})", "Empty.unity", Engine::LoadSceneMode::Single);
  EXPECT_FALSE(Engine::NavMesh::hasNavMesh()) << "its surface went with its scene";
  TestSupport::LogCapture log;
  NavMeshAgent* a = agent({0, 0, -5});
  // Keeps the agent alive through the next Single load, which would otherwise destroy it with the
  // empty scene.
  GameObject::DontDestroyOnLoad(a->gameObject());
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({0, 0, 5}));
  Engine::SceneManager::LoadSceneFromText(kScene, "Nav.unity", Engine::LoadSceneMode::Single);
  // No frame has run since the load, so the waiting agent joins as the mesh appears.
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->SetDestination({0, 0, 5}));
}

}  // namespace
