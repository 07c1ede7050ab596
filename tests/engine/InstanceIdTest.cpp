/*
 * Checks that instance ids differ between objects, even ones with the same name or a copied
 * material, and that an id survives a rename.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/scene/SceneManager.h"

namespace {

TEST(InstanceIdTest, EveryObjectAndEveryCopyHasItsOwn) {
  Engine::SceneManager::CreateScene("instance ids");
  auto* a = new Engine::GameObject("a");
  auto* b = new Engine::GameObject("a");
  Engine::Material original;
  Engine::Material copy(original);
  std::set<int> ids{a->GetInstanceID(), b->GetInstanceID(), a->transform()->GetInstanceID(),
                    b->transform()->GetInstanceID(), original.GetInstanceID(), copy.GetInstanceID()};
  EXPECT_EQ(ids.size(), 6u);
  int first = a->GetInstanceID();
  a->SetName("renamed");
  EXPECT_EQ(a->GetInstanceID(), first);
  Engine::Object::DestroyImmediate(a);
  // The test expects ids to grow: an object made after the destroy gets a larger id than b's.
  EXPECT_GT((new Engine::GameObject("c"))->GetInstanceID(), b->GetInstanceID()) << "never reused";
  Engine::SceneManager::UnloadAll();
}

}  // namespace
