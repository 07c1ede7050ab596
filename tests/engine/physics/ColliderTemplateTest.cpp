// Colliders made from object templates: their fields as the file gives them,
// and a field no collider can take failing as the template's error.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/player/Player.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

using Engine::Physics;
using Engine::Ray;

TEST(ColliderTemplates, FieldsFromTheFileShapeTheColliders) {
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  auto model = Engine::ObjectTemplate::Parse(R"({"name": "pillar", "layer": 9, "transform": {"position": [0, 0, 10]},
    "components": [{"type": "Engine.CapsuleCollider", "fields": {"direction": 0, "height": 6, "radius": 0.5}}],
    "children": [{"name": "plate", "transform": {"position": [0, 0, -6]},
                  "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Quad"}},
                                 {"type": "Engine.MeshCollider"}]},
                 {"name": "zone", "transform": {"position": [0, 5, 0]},
                  "components": [{"type": "Engine.BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}}]}]})",
                                           "pillar.prefab");
  Engine::GameObject* pillar = model->Instantiate();
  ASSERT_NE(pillar->GetComponent<Engine::CapsuleCollider>(), nullptr);
  // The capsule lies along x: a ray along x from far left meets its cap at -3.
  auto across = Physics::Raycast(Ray{{-10, 0, 10}, {1, 0, 0}}, 100, 1 << 9);
  ASSERT_TRUE(across.has_value());
  EXPECT_NEAR(across->point.x, -3, 5e-3);
  // The plate's mesh collider took the filter's quad, one unit across, at z 4.
  auto plate = Physics::Raycast(Ray{{0.4f, 0, 0}, {0, 0, 1}}, 100);
  ASSERT_TRUE(plate.has_value());
  EXPECT_EQ(plate->collider()->gameObject()->name(), "plate");
  EXPECT_NEAR(plate->distance, 4, 1e-3);
  EXPECT_FALSE(Physics::Raycast(Ray{{0.6f, 0, 0}, {0, 0, 1}}, 5).has_value()) << "beside the quad";
  EXPECT_EQ(Physics::OverlapSphere({0, 5, 10}, 0.1f).size(), 1u) << "the trigger zone";
  EXPECT_TRUE(Physics::OverlapSphere({0, 5, 10}, 0.1f, -1, Engine::QueryTriggerInteraction::Ignore).empty());
}

TEST(ColliderTemplates, ACapsuleDirectionOutsideItsAxesFailsAsTheTemplatesField) {
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  auto model = Engine::ObjectTemplate::Parse(
      R"({"name": "bad", "components": [{"type": "Engine.CapsuleCollider", "fields": {"direction": 3}}]})", "bad.prefab");
  try {
    model->Instantiate();
    ADD_FAILURE() << "instantiated";
  } catch (const Engine::AssetFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.prefab"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("direction"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Engine::GameObject::Find("bad"), nullptr) << "nothing half made is left";
}

}  // namespace
