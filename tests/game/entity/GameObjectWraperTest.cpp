/*
 * Exercises the game-side object wrapper and its extension helpers on a small hierarchy built anew
 * for each test. The fixture makes a scene and its objects, switches one branch off and puts the
 * wrapper on the root. The tests then look objects up by path and by name, walk between parent and
 * child, change layers, add components and bind timeline tracks. Two objects share the name
 * Target, one of them below an inactive parent, so the object returned shows which kind of search
 * found it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/entity/GameObjectWraper.h"
#include "game/entity/UnityExtension.h"
#include "reflect/Registry.h"
#include "support/LogCapture.h"

namespace Game::Runtime {
namespace {

// Call order matters: the first child made under a parent is the one GetChild(0) later returns.
Engine::GameObject* child(Engine::GameObject* parent, const char* name) {
  auto* g = new Engine::GameObject(name);
  g->transform()->SetParent(parent->transform(), false);
  return g;
}

// Root
//   A
//     Deep (inactive)
//       Target      <- the deep one
//   Target          <- the direct one
class GameObjectWraperTest : public testing::Test {
 protected:
  GameObjectWraperTest() {
    Engine::SceneManager::CreateScene("Test");
    root = new Engine::GameObject("Root");
    a = child(root, "A");
    deep = child(a, "Deep");
    deepTarget = child(deep, "Target");
    deep->SetActive(false);
    directTarget = child(root, "Target");
    wraper = root->AddComponent<GameObjectWraper>();
  }
  // Members are built before the constructor body runs, so the player already exists when the
  // scene and objects are created.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::GameObject *root, *a, *deep, *deepTarget, *directTarget;
  GameObjectWraper* wraper;
};

TEST_F(GameObjectWraperTest, FindPrefersThePathLookupThenSearchesTheWholeHierarchy) {
  EXPECT_EQ(wraper->Find("Target")->gameObject(), directTarget);
  EXPECT_EQ(wraper->Find("A/Deep/Target")->gameObject(), deepTarget);
  EXPECT_EQ(wraper->Find("Root")->gameObject(), root) << "the object itself";
  EXPECT_EQ(wraper->Find("Nowhere"), nullptr);
  // With the direct child gone the path lookup has nothing to match, so the same call has to fall
  // through to the hierarchy search.
  Engine::Object::DestroyImmediate(directTarget);
  EXPECT_EQ(wraper->Find("Target")->gameObject(), deepTarget) << "inactive objects are searched too";
  EXPECT_EQ(UnityExtension::FindName(root, "Target"), deepTarget);
  EXPECT_EQ(UnityExtension::FindName(root, "Root"), root);
}

TEST_F(GameObjectWraperTest, WrappersHandedOutAreComponentsAddedOnce) {
  GameObjectWraper* first = wraper->GetChild(0);
  EXPECT_EQ(first->gameObject(), a);
  EXPECT_EQ(wraper->GetChild(0), first);
  EXPECT_EQ(a->GetComponents<GameObjectWraper>().size(), 1u);
  EXPECT_EQ(first->Parent(), wraper);
  EXPECT_EQ(wraper->Parent(), nullptr);
  // Root has two children, A and the direct Target, so the valid indexes are 0 and 1, and 2 is the
  // first one past the end.
  EXPECT_THROW(wraper->GetChild(2), std::out_of_range);
  EXPECT_EQ(wraper->ChildCount(), 2);
}

TEST_F(GameObjectWraperTest, PoseLayersAndComponents) {
  wraper->SetLocalScale({2, 3, 4});
  EXPECT_EQ(wraper->LocalScale(), Engine::Vector3(2, 3, 4));
  wraper->ChangeLayer(4, true);
  EXPECT_EQ(deepTarget->layer(), 4) << "inactive descendants too";
  // Both objects stand at layer 4 from the call above, so one dropping to 0 while the other stays
  // tells the two methods apart.
  UnityExtension::ChangeLayer(root, "Default", true);
  EXPECT_EQ(a->layer(), 0);
  EXPECT_EQ(deepTarget->layer(), 4) << "the extension passes inactive ones by";
  wraper->AddOnlyComponent("Engine.BoxCollider");
  wraper->AddOnlyComponent("Engine.BoxCollider");
  EXPECT_EQ(root->GetComponents(*Reflect::Registry::Find("Engine.BoxCollider")).size(), 1u);
  TestSupport::LogCapture log;
  wraper->AddOnlyComponent("");
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "不存在组件")) << log.All();
}

TEST_F(GameObjectWraperTest, SetBindValueBindsTheFirstOutputOfThatStreamNameOrSaysWhatItMissed) {
  auto timeline = Engine::TimelineAsset::Parse(
      R"({"name": "Cut", "tracks": [{"name": "Shake", "clips": []}, {"name": "Roar", "clips": []}]})", "Cut.playable");
  auto* director = root->AddComponent<Engine::PlayableDirector>();
  director->SetPlayableAsset(timeline.get());
  // Roar is the second track, so a hit at index 1 with index 0 left unbound proves the match goes
  // by name and not by position.
  UnityExtension::SetBindValue(director, "Roar", a);
  EXPECT_EQ(director->GetGenericBinding(timeline->tracks()[1].get()), a);
  EXPECT_EQ(director->GetGenericBinding(timeline->tracks()[0].get()), nullptr);
  TestSupport::LogCapture log;
  UnityExtension::SetBindValue(director, "Sing", a);
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "没找到: Sing")) << log.All();
}

}  // namespace
}  // namespace Game::Runtime
