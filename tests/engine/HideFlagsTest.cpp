/*
 * Tests what hide flags do to game objects: those marked as not saved outlive a scene load, and
 * those hidden in the hierarchy are left out of a scene's root listing. Scenes are loaded from
 * JSON text or created empty, then objects are added to the active scene and given flags. Loaded
 * scenes are shared by the whole process, so the fixture unloads them after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "reflect/Handle.h"

namespace {

using Engine::GameObject;
using Engine::HideFlags;
using Engine::SceneManager;

class EngineHideFlags : public testing::Test {
 protected:
  // Runs while the player member still exists, since members are destroyed only after TearDown.
  void TearDown() override { SceneManager::UnloadAll(); }
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(EngineHideFlags, NotSavedRootsSurviveASingleLoadAndOthersGo) {
  SceneManager::LoadSceneFromText(R"({"name": "First", "objects": [{"name": "plain"}]})", "First.unity");
  struct Case {
    const char* name;
    HideFlags flags;
    bool survives;
  };
  // Either of the two save flags is enough to survive, while hiding alone is not.
  const Case cases[] = {
      {"none", HideFlags::None, false},
      {"hidden only", HideFlags::HideInHierarchy, false},
      {"not saved in build", HideFlags::DontSaveInBuild, true},
      {"not saved in editor", HideFlags::DontSaveInEditor, true},
      {"hidden and not saved", HideFlags::HideAndDontSave, true},
  };
  // Handles and not plain pointers, because some of these objects are destroyed by the load and
  // IsNull has to tell which.
  std::vector<Reflect::Handle<GameObject>> handles;
  for (const Case& c : cases) {
    auto* object = new GameObject(c.name);
    // Set on the root alone. The child below has no flags, so if it survives it does so through
    // its parent.
    object->SetHideFlags(c.flags);
    (new GameObject(std::string(c.name) + " child"))->transform()->SetParent(object->transform());
    handles.emplace_back(object);
  }
  // Replaces the first scene, and with it the unmarked objects added to it.
  SceneManager::LoadSceneFromText(R"({"name": "Second", "objects": [{"name": "next"}]})", "Second.unity");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(!handles[i].IsNull(), cases[i].survives) << cases[i].name;
    if (handles[i].IsNull()) continue;
    // A survivor does not join the new scene but is moved to a separate one kept for such objects.
    EXPECT_EQ(handles[i].Get()->scene(), Engine::SceneList::survivors()) << cases[i].name;
    EXPECT_EQ(handles[i].Get()->transform()->childCount(), 1) << "with its children: " << cases[i].name;
  }
  EXPECT_EQ(GameObject::Find("plain"), nullptr);
  ASSERT_NE(GameObject::Find("next"), nullptr);
}

TEST_F(EngineHideFlags, HiddenRootsAreLeftOutOfTheRootListing) {
  Engine::Scene* scene = SceneManager::CreateScene("listing");
  SceneManager::SetActiveScene(scene);
  auto* shown = new GameObject("shown");
  auto* hidden = new GameObject("hidden");
  hidden->SetHideFlags(HideFlags::HideInHierarchy | HideFlags::NotEditable);
  auto* inspectorOnly = new GameObject("inspector only");
  inspectorOnly->SetHideFlags(HideFlags::HideInInspector);
  // The listing keeps the order of creation. HideInInspector does not remove an object from it.
  EXPECT_EQ(scene->GetRootGameObjects(), (std::vector<GameObject*>{shown, inspectorOnly}));
  // The count still includes the hidden root, so it must not be used as the length of the listing.
  EXPECT_EQ(scene->rootCount(), 3);
  // The flag is read at the time of listing, so clearing it brings the object back.
  hidden->SetHideFlags(HideFlags::None);
  EXPECT_EQ(scene->GetRootGameObjects().size(), 3u);
}

TEST_F(EngineHideFlags, FlagsAreHeldByEveryEngineObject) {
  Engine::Object asset("asset");
  EXPECT_EQ(asset.hideFlags(), HideFlags::None);
  asset.SetHideFlags(HideFlags::HideAndDontSave);
  // True when at least one bit is shared: HideAndDontSave combines several flags, DontSaveInBuild
  // among them.
  EXPECT_TRUE(Engine::HasAny(asset.hideFlags(), HideFlags::DontSaveInBuild));
  EXPECT_FALSE(Engine::HasAny(HideFlags::HideInInspector, HideFlags::DontSave));
}

}  // namespace
