// Casts and overlaps against every collider kind, with layer masks and the
// trigger option; the world follows transforms and layers before each query.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/Player.h"
#include "reflect/ConversionError.h"
#include "support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Ray;
using Engine::Vector3;

// The shared ray starts at the origin and looks along +z, so for a collider on that axis the hit
// distance equals the z of the hit point.
constexpr int kLayer = 8;
// Masks hold one bit per layer: layer 8 gives 1 << 8 = 256. Its complement ~kMask selects the
// other layers, which the tests use to prove that a collider is filtered out.
constexpr int kMask = 1 << kLayer;
const Ray kForward{{0, 0, 0}, {0, 0, 1}};

// Gives a bare object without a collider; the caller adds the one under test. The caller gets a
// plain pointer and deletes nothing through it.
GameObject* at(const std::string& name, const Vector3& position, int layer = kLayer) {
  auto* g = new GameObject(name);
  g->transform()->SetPosition(position);
  g->SetLayer(layer);
  return g;
}

// The box keeps its default size, one unit a side, so a box at z has its near face at z - 0.5. The
// expected distances below rest on this: z = 5 is hit at 4.5.
GameObject* box(const std::string& name, float z, bool trigger = false, int layer = kLayer) {
  GameObject* g = at(name, {0, 0, z}, layer);
  g->AddComponent<Engine::BoxCollider>()->SetIsTrigger(trigger);
  return g;
}

class PhysicsQueries : public ::testing::Test {
 protected:
  // A 2x2 square facing -z, its two triangles wound either way.
  Engine::Mesh* square() {
    // The fixture owns the mesh through a unique_ptr, so the returned pointer stays valid when the
    // vector grows and moves its elements.
    Engine::Mesh* mesh = meshes.emplace_back(std::make_unique<Engine::Mesh>()).get();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    // Seen from +z, 0-1-2 runs counterclockwise and 0-3-2 clockwise. They share the diagonal from
    // (-1,-1) to (1,1), which passes through the centre, so a ray down the middle meets both
    // triangles at once.
    mesh->SetTriangles({0, 1, 2, 0, 3, 2});
    return mesh;
  }
  // No test here advances the player by a frame, so whatever a query sees of a change has been
  // picked up by the query itself.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  std::vector<std::unique_ptr<Engine::Mesh>> meshes;
};

// The add member is a plain function pointer, which only a lambda without captures converts to.
// That is why the square is handed over as a parameter.
struct Kind {
  const char* name;
  void (*add)(GameObject&, Engine::Mesh* square);
  float distance;  // from the origin along +z to the collider at z = 5
};

// Puts one collider at a time at z = 5 and casts the same ray at it, once to hit, then with the
// wrong layers, then too short, then after its destruction.
TEST_F(PhysicsQueries, EachColliderKindStopsARayOnItsLayerOnly) {
  const Kind kinds[] = {
      {"box", [](GameObject& g, Engine::Mesh*) { g.AddComponent<Engine::BoxCollider>(); }, 4.5f},
      {"scaled box", [](GameObject& g, Engine::Mesh*) {
         // Size and scale multiply: a depth of 2 at scale 2 is 4 units, so the near face lies at 5
         // - 2 = 3.
         g.AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 2});
         g.transform()->SetLocalScale({1, 1, 2});
       }, 3.0f},
      {"sphere off centre", [](GameObject& g, Engine::Mesh*) {
         // The centre is an offset from the object: the ball sits at z = 5 + 1 = 6, and with
         // radius 1 it is first met at 5.
         auto* s = g.AddComponent<Engine::SphereCollider>();
         s->SetRadius(1);
         s->SetCenter({0, 0, 1});
       }, 5.0f},
      {"capsule along y", [](GameObject& g, Engine::Mesh*) { g.AddComponent<Engine::CapsuleCollider>(); }, 4.5f},
      {"capsule along z", [](GameObject& g, Engine::Mesh*) {
         // Direction 2 lays the capsule along z. The height counts the round ends, so 3 reaches
         // 1.5 to each side and the ray stops at 5 - 1.5 = 3.5.
         auto* c = g.AddComponent<Engine::CapsuleCollider>();
         c->SetDirection(2);
         c->SetHeight(3);
       }, 3.5f},
      {"mesh", [](GameObject& g, Engine::Mesh* square) { g.AddComponent<Engine::MeshCollider>()->SetSharedMesh(square); },
       5.0f},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    GameObject* g = at(kind.name, {0, 0, 5});
    kind.add(*g, square());
    auto hit = Physics::Raycast(kForward, 100, kMask);
    ASSERT_TRUE(hit.has_value());
    // Bullet casts against curved shapes to a few thousandths.
    EXPECT_NEAR(hit->distance, kind.distance, 5e-3);
    // The ray travels along +z from zero, so point and distance must agree; the normal faces back
    // towards the ray, for the two-sided mesh as well.
    EXPECT_NEAR(hit->point.z, kind.distance, 5e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    EXPECT_EQ(hit->collider()->gameObject(), g);
    EXPECT_EQ(hit->transform(), g->transform());
    EXPECT_FALSE(Physics::Raycast(kForward, 100, ~kMask).has_value()) << "masked out";
    // A length one hundredth short of the surface must miss, which shows that the maximum distance
    // limits the cast and is not merely reported.
    EXPECT_FALSE(Physics::Raycast(kForward, kind.distance - 0.01f, kMask).has_value()) << "too short";
    // Destroying at once, not at the end of a frame, matters because no frame runs here and the
    // next kind stands in the same place.
    GameObject::DestroyImmediate(g);
    EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value()) << "destroyed";
  }
}

TEST_F(PhysicsQueries, TriggersAreHitOnlyWhenTheQueryAsksForThem) {
  // The trigger stands in front of the solid box, so the name of the nearest hit tells whether
  // triggers were counted.
  box("trigger", 3, true);
  box("solid", 5);
  struct Case {
    QueryTriggerInteraction option;
    bool global;
    const char* hits;
  };
  // The first two cases set the global switch against the explicit option, so a query that
  // consulted the global would name the wrong box. The last two leave the decision to the global.
  const Case cases[] = {{QueryTriggerInteraction::Ignore, true, "solid"},
                        {QueryTriggerInteraction::Collide, false, "trigger"},
                        {QueryTriggerInteraction::UseGlobal, true, "trigger"},
                        {QueryTriggerInteraction::UseGlobal, false, "solid"}};
  for (const Case& c : cases) {
    Physics::SetQueriesHitTriggers(c.global);
    auto hit = Physics::Raycast(kForward, 100, kMask, c.option);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider()->gameObject()->name(), c.hits) << static_cast<int>(c.option) << " " << c.global;
    // The ball covers z 2.8 to 3.2, inside the trigger's 2.5 to 3.5 and clear of the solid box,
    // which begins at 4.5. The count is therefore 1 when triggers take part and 0 when they do
    // not.
    auto overlaps = Physics::OverlapSphere({0, 0, 3}, 0.2f, kMask, c.option);
    EXPECT_EQ(overlaps.size(), std::string(c.hits) == "trigger" ? 1u : 0u);
  }
}

TEST_F(PhysicsQueries, RaycastAllGivesEveryColliderOnceNearestFirst) {
  // The boxes are created out of order, so a result in order of creation would fail.
  box("far", 7);
  box("near", 3);
  box("middle", 5);
  GameObject* mesh = at("mesh", {0, 0, 6});
  mesh->AddComponent<Engine::MeshCollider>()->SetSharedMesh(square());  // two triangles on the ray's line
  // This box stands on the ray between near and middle but on layer 9, so only the mask keeps it
  // out of the list.
  box("elsewhere", 4, false, kLayer + 1);
  std::vector<std::string> names;
  std::vector<float> distances;
  for (const auto& hit : Physics::RaycastAll(kForward, 100, kMask)) {
    names.push_back(hit.collider()->gameObject()->name());
    distances.push_back(hit.distance);
  }
  // The mesh is named once although both of its triangles lie on the ray. The hits fall at 2.5,
  // 4.5, 6 and 6.5.
  EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "mesh", "far"}));
  ASSERT_EQ(distances.size(), 4u);
  EXPECT_NEAR(distances[0], 2.5f, 1e-3);
  EXPECT_NEAR(distances[3], 6.5f, 1e-3);
}

TEST_F(PhysicsQueries, LinecastEndsAtItsEndPoint) {
  box("box", 5);
  // The box's near face is at 4.5, so a line ending at 4.4 stops just before it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}, kMask).has_value());
  auto hit = Physics::Linecast({0, 0, 0}, {0, 0, 6}, kMask);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
  // From the far side the line meets the other face.
  hit = Physics::Linecast({0, 0, 10}, {0, 0, 0}, kMask);
  ASSERT_TRUE(hit.has_value());
  // Coming from z = 10 the line meets the face at 5 + 0.5 = 5.5, whose normal points along +z,
  // back to the start of the line.
  EXPECT_NEAR(hit->point.z, 5.5f, 1e-3);
  EXPECT_NEAR(hit->normal.z, 1, 1e-3);
}

TEST_F(PhysicsQueries, QueriesFollowMovesLayersAndStateWithoutAFrameAndWhilePaused) {
  // With time stopped, a query that relied on a simulation step to take over changes would see
  // stale colliders.
  Engine::Time::SetTimeScale(0);
  GameObject* g = box("box", 5);
  ASSERT_TRUE(Physics::Raycast(kForward, 100, kMask).has_value());
  g->transform()->SetPosition({0, 0, 8});
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 7.5f, 1e-3);
  g->transform()->SetLocalScale({1, 1, 3});
  // Scale 3 makes the unit box 3 deep, so its face moves from 7.5 to 8 - 1.5 = 6.5.
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 6.5f, 1e-3);
  g->SetLayer(kLayer + 1);
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value());
  EXPECT_TRUE(Physics::Raycast(kForward, 100, 1 << (kLayer + 1)).has_value());
  g->SetLayer(kLayer);
  auto* collider = g->GetComponent<Engine::BoxCollider>();
  collider->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value());
  // The collider is switched on again before the object is switched off, so the next miss can come
  // only from the inactive object.
  collider->SetEnabled(true);
  g->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value());
  g->SetActive(true);
  collider->SetSize({1, 1, 4});  // 12 deep at scale 3: its near face at 8 - 6
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 2.0f, 1e-3);
}

TEST_F(PhysicsQueries, AChildColliderFollowsItsParent) {
  GameObject* parent = at("parent", {0, 0, 0});
  GameObject* child = box("child", 5);
  child->transform()->SetParent(parent->transform());
  parent->transform()->SetPosition({0, 0, 2});
  // The child stood at z = 5 when it was attached to a parent at the origin. Moving the parent by
  // 2 carries it to 7, with its near face at 6.5.
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 6.5f, 1e-3);
  parent->transform()->SetEulerAngles({0, 90, 0});  // the child swings to +x
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value());
  // After the quarter turn the child is 5 units along +x from its parent, at (5, 0, 2), so the
  // second ray starts at the parent and looks along +x.
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 2}, {1, 0, 0}}, 100, kMask).has_value());
}

TEST_F(PhysicsQueries, SphereCastAndOverlapsMeetWhatTheBallTouches) {
  box("side", 5);
  at("offset", {0, 0, 5})->transform()->SetPosition({1.2f, 0, 5});
  GameObject::Find("offset")->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
  // A ray passes by the sphere at x 1.2; a ball of radius 0.8 meets it.
  auto all = Physics::SphereCastAll(kForward, 0.8f, 100, kMask);
  // The ball and the sphere touch when their centres are 0.8 + 0.5 = 1.3 apart, more than the 1.2
  // between the sphere and the ray. That happens after a travel of 5 - 0.5 = 4.5, later than the
  // box.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);
  auto first = Physics::SphereCast(kForward, 0.8f, 100, kMask);
  ASSERT_TRUE(first.has_value());
  // The distance is the travel of the ball's centre: 4.5 - 0.8 = 3.7.
  EXPECT_NEAR(first->distance, 3.7f, 1e-2);  // the ball's front reaches the box's face at 4.5
  EXPECT_EQ(first->collider()->gameObject()->name(), "side");

  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f, kMask).size(), 1u);
  // The box ends at x = 0.5 and the sphere begins at 0.7. A ball at 0.6 with radius 0.2 covers 0.4
  // to 0.8 and so touches both.
  EXPECT_EQ(Physics::OverlapSphere({0.6f, 0, 5}, 0.2f, kMask).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, kMask).size(), 0u);
  EXPECT_EQ(Physics::OverlapBox({0.45f, 0, 5}, {0.05f, 0.05f, 0.05f}, {1, 0, 0, 0}, kMask).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox({0.6f, 0, 5}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, kMask).size(), 2u);
  EXPECT_EQ(Physics::OverlapBox({0.6f, 0, 5}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, ~kMask).size(), 0u);
}

TEST_F(PhysicsQueries, CastsThatGoNowhereHitNothing) {
  box("box", 0.2f);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 100, kMask).has_value()) << "no direction";
  EXPECT_FALSE(Physics::Raycast(kForward, 0, kMask).has_value()) << "no length";
  EXPECT_FALSE(Physics::Raycast(kForward, -5, kMask).has_value()) << "negative length";
  // NaN compares false with every number, so a bare test for a length of zero or less would let it
  // through.
  EXPECT_FALSE(Physics::Raycast(kForward, std::nanf(""), kMask).has_value()) << "NaN length";
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0.2f}, {0, 0, 1}}, 100, kMask).has_value()) << "from inside";
  // An infinite cast is a long one.
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, -5000}, {0, 0, 1}}, Physics::kInfinity, kMask).has_value());
  // The centre lies inside the box, which spans z -0.3 to 0.7, yet a negative radius finds
  // nothing.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1, kMask).empty());
}

TEST_F(PhysicsQueries, AMeshColliderTakesItsFilterMeshAndRefusesBrokenMeshes) {
  TestSupport::LogCapture log;
  Engine::Mesh* broken = meshes.emplace_back(std::make_unique<Engine::Mesh>()).get();
  broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Index 7 points past the three vertices, whose valid indices are 0 to 2.
  broken->SetTriangles({0, 1, 7});
  GameObject* g = at("mesh", {0, 0, 5});
  auto* collider = g->AddComponent<Engine::MeshCollider>();
  EXPECT_THROW(collider->SetSharedMesh(broken), std::invalid_argument);
  // The refused mesh must not have been stored: the collider still has no shape and the ray
  // passes.
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value()) << "no mesh: not in the world";
  collider->SetSharedMesh(square());
  EXPECT_TRUE(Physics::Raycast(kForward, 100, kMask).has_value());
  // Clearing the mesh takes a collider that was already hit out of the world again.
  collider->SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast(kForward, 100, kMask).has_value());
}

TEST_F(PhysicsQueries, ASizeOrPlaceThatIsNotFiniteIsLoggedOnceAndTheColliderKeepsItsLastShape) {
  TestSupport::LogCapture log;
  GameObject* g = box("box", 5);
  auto* collider = g->GetComponent<Engine::BoxCollider>();
  collider->SetSize({1, std::nanf(""), 1});
  // The bad size stays set over three queries, so an error reported by each query would show up in
  // the count below. The box is still hit at its former 4.5.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 4.5f, 1e-3);
  // The size is still NaN here, so both faults stand at once; the new one may add a single entry,
  // for two in all.
  g->transform()->SetPosition({0, 0, std::nanf("")});
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 4.5f, 1e-3);
  int errors = 0;
  for (const auto& [kind, text] : log.Entries()) errors += kind == Engine::LogType::Error;
  EXPECT_EQ(errors, 2) << log.All();
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "keeps its former collision shape"));
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "not finite"));
  // Finite values must be taken up again after a refusal: 3 deep at z = 8 puts the near face at
  // 6.5.
  collider->SetSize({1, 1, 3});
  g->transform()->SetPosition({0, 0, 8});
  EXPECT_NEAR(Physics::Raycast(kForward, 100, kMask)->distance, 6.5f, 1e-3) << "sound again";
}

TEST_F(PhysicsQueries, CapsuleDirectionOutsideItsAxesIsRefused) {
  auto* c = at("capsule", {0, 0, 5})->AddComponent<Engine::CapsuleCollider>();
  // The axes are numbered 0 to 2, and the values just outside both ends are refused without
  // touching the default of 1, the y axis.
  EXPECT_THROW(c->SetDirection(3), Reflect::ConversionError);
  EXPECT_THROW(c->SetDirection(-1), Reflect::ConversionError);
  EXPECT_EQ(c->direction(), 1);
}

}  // namespace
