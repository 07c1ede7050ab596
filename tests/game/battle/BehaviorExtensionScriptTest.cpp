// A script feeds a tree through BehaviorExtension, reads it back, exchanges
// tree events with it, sets globals and pauses every tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "game/battle/BehaviorExtension.h"
#include "game/battle/EntityData.h"
#include "game/battle/ShareSkillResultList.h"
#include "game/battle/SharedEntityDataList.h"
#include "game/battle/SharedUserData.h"
#include "game/battle/UserData.h"

namespace Game::Runtime {
namespace {

using Behavior::BehaviorTree;
using Reflect::Variant;

// Rest is bound to the Wait task's waitTime and so has a reader that depends on its type; Hp and
// Alive have none. The 100 seconds also keep an enabled tree Running for the length of a test.
const char* kScriptedFighter = R"({"behavior": "Fighter",
  "variables": [{"name": "Hp", "type": "SharedInt", "value": 10},
                {"name": "Alive", "type": "SharedBool", "value": true},
                {"name": "Rest", "type": "SharedFloat", "value": 100}],
  "root": {"task": "Wait", "inputs": {"waitTime": {"variable": "Rest"}}}})";

class BehaviorExtensionScript : public BattleFixture {
 protected:
  // The base SetUp must come first, as Preload needs its asset component and the script calls need
  // its Lua environment. BE, item, tree and key are left as Lua globals, so later Run calls in a
  // test can use them.
  void SetUp() override {
    BattleFixture::SetUp();
    key = Preload("fighter", kScriptedFighter);
    lua->Env()->SetGlobal("key", Variant(key));
    Run(R"(
      BE = Game.Runtime.BehaviorExtension
      item = Game.Runtime.ClientApp.BehaviorAsset:GetAsset(key)
      tree = item:GetComponent("BehaviorTree")
    )");
    // The script's tree as a C++ pointer, so both sides work on one object. If it is null, the
    // fatal assertion below keeps the test body from running.
    tree = static_cast<BehaviorTree*>(Run("return tree")[0].AsObject());
    ASSERT_NE(tree, nullptr);
  }
  std::string text(const std::string& code) { return Run(code)[0].AsString(); }

  std::string key;
  BehaviorTree* tree = nullptr;
};

TEST_F(BehaviorExtensionScript, SetsEveryKindOfVariableAsANewVariable) {
  // Kept only so its address can be compared later. Setting a variable puts a new object under the
  // name, so a pointer fetched before a set no longer stands for the tree's variable.
  Behavior::SharedVariable* hpBefore = tree->GetVariable("Hp");
  // Uses both call forms, BE.SetVariableX(tree, ...) and tree:SetVariableX(...). The tables ids,
  // names and results are changed right after they are handed over: Lua counts from 1, so ids[1] =
  // 99 hits the first element. The checks below must still see 4, 5, 6, then "a", "b", and two
  // results, which shows that the tree doesn't share the script's tables.
  Run(R"(
    BE.SetVariableInt(tree, "Hp", 7)
    tree:SetVariableFloat("Speed", 1.5)
    BE.SetVariableBool(tree, "Alive", false)
    BE.SetVariableString(tree, "Name", "hero")
    BE.SetVariableVector3(tree, "Home", Engine.Vector3(1, 2, 3))
    BE.SetVariableGameObject(tree, "Self", item)
    BE.SetVariableGameObjectList(tree, "Group", {item, item})
    ids = {4, 5, 6}
    BE.SetVariableIntList(tree, "Ids", ids)
    ids[1] = 99
    names = {"a", "b"}
    tree:SetVariableStringList("Names", names)
    names[2] = "z"
    local e = Game.Runtime.EntityData("fx_hit", "Effect", "battle.Hit", {power = 3})
    BE.SetVariableEntityData(tree, "Effect", e)
    BE.SetVariableEntityDataList(tree, "Effects", {e, Game.Runtime.EntityData()})
    BE.SetVariableBehaviorData(tree, "Skill", Game.Runtime.BehaviorData(nil, "Slash", 2))
    BE.SetVariableBehaviorDataList(tree, "Skills", {Game.Runtime.BehaviorData(nil, "Slash")})
    payload = {tag = "mine"}
    BE.SetVariableUserData(tree, "User", payload)
    local hit = Game.Runtime.BaseSkillResult()
    hit.pid = 3
    hit.resultType = Game.Runtime.ResultType.Damage
    local anger = Game.Runtime.BaseSkillResult()
    anger.resultType = Game.Runtime.ResultType.Anger
    results = {hit, anger}
    BE.SetVariableSkillResultList(tree, "Results", results)
    results[2] = nil
  )");
  EXPECT_NE(tree->GetVariable("Hp"), hpBefore) << "a set puts a new variable under the name";
  EXPECT_EQ(BehaviorExtension::GetVariableInt(tree, "Hp"), 7);
  EXPECT_EQ(Run("return BE.GetVariableInt(tree, 'Hp')")[0].AsInt(), 7);
  EXPECT_EQ(Run("return tree:GetVariableBool('Alive')")[0].AsBool(), false);
  // The components are floats, which Lua writes with a decimal part, so 1 is joined in as "1.0".
  EXPECT_EQ(text("local v = BE.GetVariableVector3(tree, 'Home') return v.x .. ',' .. v.y .. ',' .. v.z"),
            "1.0,2.0,3.0");
  EXPECT_FLOAT_EQ(static_cast<float>(tree->GetVariable("Speed")->GetValue().AsFloat()), 1.5f);
  EXPECT_EQ(tree->GetVariable("Name")->GetValue().AsString(), "hero");
  // The script passed item, the object that carries this tree, so reading the variable back has to
  // give that same object.
  EXPECT_EQ(tree->GetVariable("Self")->GetValue().AsObject(), tree->gameObject());
  EXPECT_EQ(tree->GetVariable("Group")->GetValue().AsList().size(), 2u);
  EXPECT_EQ(Reflect::Convert<std::vector<int>>::From(tree->GetVariable("Ids")->GetValue()), (std::vector<int>{4, 5, 6}))
      << "the tree has its own list";
  EXPECT_EQ(Reflect::Convert<std::vector<std::string>>::From(tree->GetVariable("Names")->GetValue()),
            (std::vector<std::string>{"a", "b"}));
  // The cast gives null unless the setter created exactly this kind of variable, so it checks the
  // type before the contents are read.
  auto* effects = dynamic_cast<SharedEntityDataList*>(tree->GetVariable("Effects"));
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->Value.size(), 2u);
  EXPECT_EQ(effects->Value[0]->AssetName, "fx_hit");
  EXPECT_EQ(effects->Value[0]->GroupName, "Effect");
  EXPECT_EQ(effects->Value[0]->fn, "battle.Hit");
  // The constructor was given asset name, group name, function name and a table, but no id, so the
  // id stays 0.
  EXPECT_EQ(effects->Value[0]->id, 0);
  // Joins name and group into one string: "Slash" and 2 give "Slash2".
  EXPECT_EQ(text("return tree:GetVariable('Skill').Value.BehaviorName .. tree:GetVariable('Skill').Value.Group"),
            "Slash2");
  auto* results = dynamic_cast<ShareSkillResultList*>(tree->GetVariable("Results"));
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->Value.size(), 2u) << "the tree has its own list";
  EXPECT_EQ(results->Value[0]->pid, 3);
  EXPECT_EQ(results->Value[1]->resultType, ResultType::Anger);
  auto* user = dynamic_cast<SharedUserData*>(tree->GetVariable("User"));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Value->id, 100);
  // Lua compares plain tables by identity, so equality here means the very table that was passed
  // in. User data is handed through, unlike the lists above, which are copied.
  EXPECT_EQ(Run("return tree:GetVariable('User').Value.value == payload")[0].AsBool(), true)
      << "the script's own table comes back";
}

TEST_F(BehaviorExtensionScript, ReadingAMissingOrWronglyTypedVariableIsAScriptError) {
  // pcall turns the raised error into a value, and tostring makes it searchable text. Only the
  // part that names the behavior and the variable is matched, so text around it may differ.
  EXPECT_EQ(text("local ok, e = pcall(BE.GetVariableInt, tree, 'Mana') return tostring(e)").find(
                "behavior 'Fighter' has no variable 'Mana'") != std::string::npos,
            true);
  EXPECT_NE(text("local ok, e = pcall(BE.GetVariableBool, tree, 'Hp') return tostring(e)")
                .find("variable 'Hp' of behavior 'Fighter' is a SharedInt, not a SharedBool"),
            std::string::npos);
  // Setting would put a new SharedInt under the name, but the Wait task reads Rest as a
  // SharedFloat. The set is therefore refused with an error that names the task.
  EXPECT_NE(text("local ok, e = pcall(BE.SetVariableInt, tree, 'Rest', 1) return tostring(e)")
                .find("read by task 'Wait' as a SharedFloat"),
            std::string::npos)
      << "a variable a task reads keeps its type";
}

TEST_F(BehaviorExtensionScript, ExchangesTreeEventsByArgumentCount) {
  // Two handlers share the name "Hit" and differ in how many arguments they take. The first is
  // kept in a global because unregistering, done in a later chunk, needs the same function value.
  Run(R"(
    heard = {}
    one = function(a) heard[#heard + 1] = "one:" .. tostring(a) end
    BE.RegisterOnEvent(tree, "Hit", one)
    BE.RegisterOnEventTwo(tree, "Hit", function(a, b) heard[#heard + 1] = "two:" .. tostring(a) .. "," .. tostring(b) end)
  )");
  // Sending 5 reaches the one-argument handler, "x" and 6 the two-argument one, and the send
  // without arguments neither. After the unregistering, 7 is heard by nobody, which leaves "one:5
  // two:x,6".
  tree->SendEvent("Hit", 5);
  tree->SendEvent("Hit", "x", 6);
  tree->SendEvent("Hit");
  Run("BE.UnRegisterOnEvent(tree, 'Hit', one)");
  tree->SendEvent("Hit", 7);
  EXPECT_EQ(text("return table.concat(heard, ' ')"), "one:5 two:x,6");

  std::vector<std::string> got;
  // The opposite direction: a C++ handler for one argument hears what the script sends, once
  // through the extension and once through the method form on the tree.
  tree->RegisterEvent("Damage", 1, [&](std::span<const Variant> a) { got.push_back(a[0].AsString()); });
  Run("BE.SendObjectEvent(tree, 'Damage', 'from script') tree:SendObjectEvent('Damage', 'again')");
  EXPECT_EQ(got, (std::vector<std::string>{"from script", "again"}));
}

TEST_F(BehaviorExtensionScript, SetsGlobalsMergesVariablesAndPausesEveryTree) {
  // The setters that take a tree also accept the global variables. Level doesn't have to exist
  // beforehand, and the second set replaces the first, so 4 remains.
  Run(R"(
    local g = Behavior.GlobalVariables.Instance
    BE.SetVariableInt(g, "Level", 3)
    BE.SetVariableInt(g, "Level", 4)
    BE.SetVariableFloat(g, "Speed", 0.5)
    BE.SetVariableIntList(g, "Ids", {1, 2})
  )");
  Behavior::GlobalVariables* g = Behavior::GlobalVariables::Instance();
  ASSERT_NE(g->GetVariable("Level"), nullptr);
  EXPECT_EQ(g->GetVariable("Level")->GetValue().AsInt(), 4);
  EXPECT_EQ(g->GetVariable("Speed")->GetValue().AsFloat(), 0.5);
  EXPECT_EQ(g->GetVariable("Ids")->GetValue().AsList().size(), 2u);

  // The tree that receives values comes first in MergeVariables. Its Hp goes from 10 to the other
  // tree's 42, while OnlyThere, which it lacks, isn't added.
  Run(R"(
    other = Game.Runtime.ClientApp.BehaviorAsset:GetAsset(key):GetComponent("BehaviorTree")
    BE.SetVariableInt(other, "Hp", 42)
    BE.SetVariableString(other, "OnlyThere", "x")
    BE.MergeVariables(tree, other)
  )");
  EXPECT_EQ(BehaviorExtension::GetVariableInt(tree, "Hp"), 42);
  EXPECT_EQ(tree->GetVariable("OnlyThere"), nullptr) << "only names the tree has are merged";

  // The script left other as a global, so a separate chunk can still return it.
  auto* otherTree = static_cast<BehaviorTree*>(Run("return other")[0].AsObject());
  // Both trees are enabled first, so the manager has two running trees to pause with one call.
  tree->EnableBehavior();
  otherTree->EnableBehavior();
  Run("BE.PauseBehaviorAllTrees(Behavior.BehaviorManager.instance, true)");
  EXPECT_TRUE(tree->IsPaused());
  EXPECT_TRUE(otherTree->IsPaused());
  Run("Behavior.BehaviorManager.instance:PauseBehaviorAllTrees(false)");
  EXPECT_FALSE(tree->IsPaused());
  // Pausing holds a tree without ending it: once released, it is still in its long wait and
  // reports Running.
  EXPECT_EQ(tree->ExecutionStatus(), Behavior::TaskStatus::Running);
}

}  // namespace
}  // namespace Game::Runtime
