// The pool of tree objects per behavior asset: registration, handing out,
// taking back with the variables restored, and what it refuses.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextAsset.h"
#include "game/battle/BehaviorExtension.h"
#include "game/core/ClientApp.h"
#include "support/LogCapture.h"

namespace Game::Runtime {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

// The order of the variables matters, because tests index the captured start values by position: 0
// is Hp, 1 is Name. The root waits for the 100 seconds held in Rest, far longer than these tests
// run, so an enabled tree stays Running until something stops it.
const char* kFighter = R"({"behavior": "Fighter",
  "variables": [{"name": "Hp", "type": "SharedInt", "value": 10},
                {"name": "Name", "type": "SharedString", "value": "knight"},
                {"name": "Targets", "type": "SharedIntList", "value": [1, 2]},
                {"name": "Rest", "type": "SharedFloat", "value": 100}],
  "root": {"task": "Wait", "inputs": {"waitTime": {"variable": "Rest"}}}})";

BehaviorTree* treeOf(Engine::GameObject* item) { return item->GetComponent<BehaviorTree>(); }

TEST_F(BattleFixture, TheComponentFillsItsApplicationSlot) {
  EXPECT_EQ(ClientApp::Component(ClientApp::Slot::BehaviorAsset), assets);
  EXPECT_EQ(Run("return Game.Runtime.ClientApp.BehaviorAsset == nil")[0].AsBool(), false);
}

TEST_F(BattleFixture, ThePreloadEntryRegistersBehaviorAssetsOnlyAndTheFirstOfAKeyWins) {
  std::string key = Preload("fighter", kFighter);
  // Well-formed JSON without a behavior name. The same asset is refused twice for different
  // reasons: first for a key outside the behavior folder, then, under a fitting key, for its
  // content.
  Engine::TextAsset other("other", Reflect::Bytes{'{', '}'});
  EXPECT_FALSE(assets->AddPreloadedAsset("Assets/Game/BuildResources/LuaScripts/x.lua.bytes", &other));
  // Capturing starts after the first refusal, so the error looked for below can only come from the
  // broken behavior.
  TestSupport::LogCapture log;
  EXPECT_FALSE(assets->AddPreloadedAsset("Assets/Game/BuildResources/behavior/broken.asset", &other));
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error,
                      "Assets/Game/BuildResources/behavior/broken.asset: field 'behavior': behavior name expected"))
      << log.All();
  EXPECT_FALSE(assets->BehaviorDic.contains("Assets/Game/BuildResources/behavior/broken.asset"));

  Behavior::ExternalBehavior* first = assets->BehaviorDic.at(key).Get();
  // A valid behavior under a key that is already taken. The stored pointer must stay the same, and
  // the object handed out must still be named "Fighter", the behavior's own name, not the
  // "fighter" of the key.
  auto second = Behavior::ExternalBehavior::Parse(R"({"behavior": "Other"})", "second");
  assets->AddBehavior(key, second.get());
  EXPECT_EQ(assets->BehaviorDic.at(key).Get(), first);
  EXPECT_EQ(assets->GetAsset(key)->name(), "Fighter");
}

TEST_F(BattleFixture, ANewTreeObjectSitsUnderTheComponentWithItsAssetAndDoesNotStartItself) {
  std::string key = Preload("fighter", kFighter);
  // An unregistered key gives null and not an empty tree object.
  EXPECT_EQ(assets->GetAsset("Assets/Game/BuildResources/behavior/none.asset"), nullptr);
  // Neither object is returned between the two calls, so the second can't be served from the pool.
  Engine::GameObject* a = assets->GetAsset(key);
  Engine::GameObject* b = assets->GetAsset(key);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "an empty pool makes a new object each time";
  EXPECT_EQ(a->transform()->parent(), assets->transform());
  BehaviorTree* tree = treeOf(a);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->StartWhenEnabled);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  EXPECT_EQ(tree->GetExternalBehavior(), assets->BehaviorDic.at(key).Get());
  // The call to at() would throw if the key had no pool, so this also shows that GetAsset creates
  // the pool on first use, even though nothing is in it yet.
  EXPECT_TRUE(assets->BehaviorPool.at(key).empty()) << "handed-out objects are not in the pool";

  const auto& initial = assets->BehaviorInitPara.at(key);
  // One entry for each variable kFighter declares, in its order. This is an assertion because the
  // lines below index into the list.
  ASSERT_EQ(initial.size(), 4u);
  EXPECT_EQ(initial[0]->k, "Hp");
  EXPECT_EQ(initial[1]->k, "Name");
}

TEST_F(BattleFixture, APooledTreeComesBackWithTheFirstTreesValues) {
  std::string key = Preload("fighter", kFighter);
  Engine::GameObject* first = assets->GetAsset(key);
  // The first tree is changed after its start values were captured. If restoring read the live
  // first tree instead of the capture, the reused tree below would come back with 99 and not 10.
  BehaviorExtension::SetVariableInt(treeOf(first), "Hp", 99);
  Engine::GameObject* second = assets->GetAsset(key);
  const BehaviorAsset::KV* hpBefore = assets->BehaviorInitPara.at(key)[0].Get();

  BehaviorTree* tree = treeOf(second);
  // Running when it is returned, so that taking it back has something to stop.
  tree->EnableBehavior();
  BehaviorExtension::SetVariableInt(tree, "Hp", 3);
  BehaviorExtension::SetVariableString(tree, "Name", "changed");
  BehaviorExtension::SetVariableIntList(tree, "Targets", {7});
  // "Extra" isn't declared in kFighter, so the capture holds no value for it and the restore has
  // nothing to put back.
  BehaviorExtension::SetVariableBool(tree, "Extra", true);
  auto* holder = new Engine::GameObject("Entity");
  // Moves the tree object away from the component, the way an entity would hold it, so the parent
  // check after the return means something.
  second->transform()->SetParent(holder->transform(), false);

  ASSERT_TRUE(assets->returnPoolItem(key, second));
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(second->transform()->parent(), assets->transform());
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive) << "the returned tree is stopped";

  Engine::GameObject* again = assets->GetAsset(key);
  // The pool gives back the very same object, which is why the tree pointer taken earlier can
  // still be used for the checks below.
  ASSERT_EQ(again, second);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(assets->BehaviorInitPara.at(key)[0].Get(), hpBefore) << "captured once, from the first tree";
  // Hp went from 10 to 3 and is 10 again; Name and Targets below go back in the same way, covering
  // a number, a string and a list.
  EXPECT_EQ(BehaviorExtension::GetVariableInt(tree, "Hp"), 10);
  EXPECT_EQ(tree->GetVariable("Name")->GetValue().AsString(), "knight");
  EXPECT_EQ(Reflect::Convert<std::vector<int>>::From(tree->GetVariable("Targets")->GetValue()),
            (std::vector<int>{1, 2}));
  EXPECT_TRUE(BehaviorExtension::GetVariableBool(tree, "Extra")) << "a variable made after the capture keeps its value";
  EXPECT_EQ(BehaviorExtension::GetVariableInt(treeOf(first), "Hp"), 99) << "a tree still out is left alone";

  tree->EnableBehavior();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running) << "a reused tree starts again";
}

TEST_F(BattleFixture, TakingBackRefusesObjectsWithoutATreeAndKeysThatGaveNoneOut) {
  std::string key = Preload("fighter", kFighter);
  auto* plain = new Engine::GameObject("Plain");
  // Builds the object directly, without going through GetAsset, so the key is registered but has
  // no pool yet. The first return is therefore refused and the object stays active.
  Engine::GameObject* item = assets->GetBehaviorItem(key, assets->BehaviorDic.at(key).Get());
  EXPECT_FALSE(assets->returnPoolItem(key, item)) << "GetAsset never asked for this key, so it has no pool";
  EXPECT_TRUE(item->activeSelf());
  // Called for its side effect: it creates the pool for this key. The object it hands out stays
  // out, so the item accepted at the end is the only one in the pool.
  assets->GetAsset(key);
  // With the pool in place, these two are refused for what they are: an object without a behavior
  // tree, and null.
  EXPECT_FALSE(assets->returnPoolItem(key, plain));
  EXPECT_FALSE(assets->returnPoolItem(key, nullptr));
  EXPECT_TRUE(plain->activeSelf());
  EXPECT_TRUE(assets->returnPoolItem(key, item));
  EXPECT_EQ(assets->BehaviorPool.at(key).size(), 1u);
}

TEST_F(BattleFixture, APooledObjectDestroyedMeanwhileIsNotHandedOut) {
  std::string key = Preload("fighter", kFighter);
  Engine::GameObject* item = assets->GetAsset(key);
  ASSERT_TRUE(assets->returnPoolItem(key, item));
  // Destroyed while the pool still has an entry for it. GetAsset has to pass over that dead entry
  // and build a new object with a tree of its own.
  Engine::Object::DestroyImmediate(item);
  Engine::GameObject* fresh = assets->GetAsset(key);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(treeOf(fresh), nullptr);
}

TEST_F(BattleFixture, ScriptsFillTheTwoLoadEventsWhoseIdsDiffer) {
  // Fill(2, 5) sets progress and maximum and returns the event, so it can be chained after
  // Acquire. The other event's Fill takes no arguments: Progress is set to 7 beforehand and must
  // still be 7 afterwards.
  std::vector<Reflect::Variant> got = Run(R"(
    local one = Game.Runtime.LoadBehaviorCompleteEventArgs.Acquire():Fill(2, 5)
    local all = Game.Runtime.LoadBehaviorAllCompleteEventArgs.Acquire()
    all.Progress = 7
    all:Fill()
    return one.Progress, one.MaxProgress, all.Progress,
      Game.Runtime.LoadBehaviorCompleteEventArgs.EventId ~= Game.Runtime.LoadBehaviorAllCompleteEventArgs.EventId
  )");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].AsInt(), 2);
  EXPECT_EQ(got[1].AsInt(), 5);
  EXPECT_EQ(got[2].AsInt(), 7) << "Fill changes nothing";
  EXPECT_TRUE(got[3].AsBool());
}

}  // namespace
}  // namespace Game::Runtime
