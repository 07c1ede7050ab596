/*
 * Runs behavior trees in the skill world and checks what the battle tasks leave behind. A tree
 * test registers JSON text with Preload, hangs a stopped tree on an object with AddTree, sets
 * variables where the case needs them, then calls EnableBehavior and runs frames until the outcome
 * can be read. Outcomes come from the tree's status and variables, from the entity component and
 * from the events the fighter script records in `seen`. The one test without a tree checks the
 * result records that the damage test feeds to its task.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillWorld.h"
#include "behavior/variables/SharedInt.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/battle/AngerSkillResult.h"
#include "game/battle/BehaviorExtension.h"
#include "game/battle/DamageSkillResult.h"
#include "game/battle/StateSkillResult.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"

namespace Game::Runtime {
namespace {

using Behavior::TaskStatus;
using testing::ElementsAre;
using testing::IsEmpty;

using SkillLaunchTest = SkillWorld;

// "Cast" starts without a value, so the launch has to fall back on the tree's own object. Of the
// two parameters, "Power" exists in kSkill and "Missing" does not.
constexpr const char* kCaster = R"({"behavior": "Caster",
  "variables": [{"name": "Cast", "type": "SharedGameObject"}],
  "root": {"task": "Launcher", "inputs": {"Type": "Skill", "CastPoint": {"variable": "Cast"},
    "Parameters": [{"name": "Power", "type": "SharedInt", "value": 7},
                   {"name": "Missing", "type": "SharedString", "value": "x"}]}}})";
// The default of 1 differs from the launcher's 7, so reading 7 later proves that the parameter was
// handed over. The long wait keeps the launched tree running while the test looks at it.
constexpr const char* kSkill = R"({"behavior": "SkillAsset",
  "variables": [{"name": "Power", "type": "SharedInt", "value": 1}],
  "root": {"task": "Wait", "inputs": {"waitTime": 100}}})";

TEST_F(SkillLaunchTest, LauncherLaunchesFromTheTreesOwnObjectAndSkipsParametersTheSkillLacks) {
  Preload("Caster", kCaster);
  Preload("Skill", kSkill);
  auto* caster = new Engine::GameObject("Caster");
  caster->transform()->SetPosition({1, 0, 2});
  caster->transform()->SetLocalEulerAngles({0, 30, 0});
  Behavior::BehaviorTree* tree = AddTree(caster, "Caster");
  tree->EnableBehavior();
  // Assets load on a worker, so the number of frames is not known in advance; the wait is on the
  // status instead.
  FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });

  ASSERT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  // The object the task fell back on is written into the bound variable.
  EXPECT_EQ(tree->GetVariable("Cast")->GetValue().AsObject(), caster);
  const std::vector<Framework::Entity*> launched = EntityExtension::GetGroupEntitys(entities, "Effect");
  ASSERT_EQ(launched.size(), 1u);
  Framework::Entity* skill = launched[0];
  EXPECT_EQ(skill->EntityAssetName(), "Assets/Game/BuildResources/Effect/Prefabs/fx_empty.prefab");
  // The id was picked by the launch, not by the test. A negative one cannot collide with the
  // positive ids that tests choose for themselves.
  EXPECT_LT(skill->Id(), 0);
  const Engine::Vector3 at = skill->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 1);
  EXPECT_FLOAT_EQ(at.z, 2);
  EXPECT_NEAR(skill->transform()->localEulerAngles().y, 30, 1e-3);
  auto* launchedTree = skill->gameObject()->GetComponent<Behavior::BehaviorTree>();
  ASSERT_NE(launchedTree, nullptr);
  EXPECT_EQ(launchedTree->BehaviorName(), "Skill");
  EXPECT_EQ(launchedTree->Group, 1);
  EXPECT_EQ(launchedTree->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(BehaviorExtension::GetVariableInt(launchedTree, "Power"), 7);
  EXPECT_EQ(launchedTree->GetVariable("Missing"), nullptr);
}

// Only the caster is registered here. The entity still gets a tree, but one with no asset and no
// variables: "Power" is not created from the launcher's parameters either.
TEST_F(SkillLaunchTest, LauncherWithoutThePreloadedSkillStillShowsItsEntity) {
  Preload("Caster", kCaster);
  auto* caster = new Engine::GameObject("Caster");
  Behavior::BehaviorTree* tree = AddTree(caster, "Caster");
  tree->EnableBehavior();
  FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });

  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  const std::vector<Framework::Entity*> launched = EntityExtension::GetGroupEntitys(entities, "Effect");
  ASSERT_EQ(launched.size(), 1u);
  auto* launchedTree = launched[0]->gameObject()->GetComponent<Behavior::BehaviorTree>();
  ASSERT_NE(launchedTree, nullptr);
  EXPECT_EQ(launchedTree->GetExternalBehavior(), nullptr);
  EXPECT_TRUE(launchedTree->GetAllVariables().empty());
}

// The three inputs are bound to variables, so one JSON text serves every row of the table below.
constexpr const char* kResults = R"({"behavior": "Results",
  "variables": [{"name": "Target", "type": "SharedInt"}, {"name": "All", "type": "SharedBool"},
                {"name": "Results", "type": "ShareSkillResultList"}],
  "root": {"task": "SkillRetultAction", "inputs": {"tagertEntityID": {"variable": "Target"},
    "IsPalyAll": {"variable": "All"}, "SkillResultList": {"variable": "Results"}}}})";

// The type picks just the class to create, and anything other than Damage or Anger becomes a
// StateSkillResult. Of the record's fields only pid is filled in.
Reflect::Ref<BaseSkillResult> result(ResultType type, int pid) {
  Reflect::Ref<BaseSkillResult> made;
  switch (type) {
    case ResultType::Damage: made = Reflect::MakeRef<DamageSkillResult>(); break;
    case ResultType::Anger: made = Reflect::MakeRef<AngerSkillResult>(); break;
    default: made = Reflect::MakeRef<StateSkillResult>(); break;
  }
  made->pid = pid;
  return made;
}

TEST_F(SkillLaunchTest, SkillRetultActionFiresOneHurtForTheDamageResultsItCounts) {
  struct Case {
    const char* name;
    std::vector<std::pair<ResultType, int>> results;
    bool all;
    int target;
    TaskStatus answer;
    bool hurt;
  };
  // With `all` off, a damage record counts when its pid equals the target: a record for 9 leaves
  // target 4 alone. With `all` on, the same record makes fighter 4 react. Two matching records
  // still give a single event. Having nothing to count is a Success; a target that has no entity,
  // like 77, is a Failure.
  const std::vector<Case> cases = {
      {"anger and state only", {{ResultType::Anger, 4}, {ResultType::State, 4}}, false, 4, TaskStatus::Success, false},
      {"two damages for the target", {{ResultType::Damage, 4}, {ResultType::Damage, 4}}, false, 4, TaskStatus::Success,
       true},
      {"damage for another", {{ResultType::Damage, 9}}, false, 4, TaskStatus::Success, false},
      {"damage for another, play all", {{ResultType::Damage, 9}}, true, 4, TaskStatus::Success, true},
      {"target missing", {{ResultType::Damage, 77}}, false, 77, TaskStatus::Failure, false},
  };
  Preload("Results", kResults);
  ShowFighter(4, "A", {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fighter and the Lua state outlive a row, so the events of the previous row are dropped.
    // A fresh table is enough because the script looks up the global `seen` when an event arrives.
    Run("seen = {}");
    auto* holder = new Engine::GameObject("Holder");
    Behavior::BehaviorTree* tree = AddTree(holder, "Results");
    std::vector<Reflect::Ref<BaseSkillResult>> list;
    for (const auto& [type, pid] : c.results) list.push_back(result(type, pid));
    // The variables go in before the start because the task gets a single frame to answer.
    BehaviorExtension::SetVariableSkillResultList(tree, "Results", list);
    BehaviorExtension::SetVariableInt(tree, "Target", c.target);
    BehaviorExtension::SetVariableBool(tree, "All", c.all);
    tree->EnableBehavior();
    Frames(1);
    EXPECT_EQ(tree->ExecutionStatus(), c.answer);
    // The words are the event name, the fighter's tag and the Lua type of the arguments.
    if (c.hurt)
      EXPECT_THAT(Seen(), ElementsAre("Hurt A table"));
    else
      EXPECT_THAT(Seen(), IsEmpty());
    // Removes the tree at once, so that it takes no part in the next row's frame.
    Engine::Object::DestroyImmediate(holder);
  }
}

// A view is the same object seen as its own class, or null when the class differs. A plain base
// record has neither of the views tried here.
TEST_F(SkillLaunchTest, ResultViewsFollowTheRecordsClass) {
  Reflect::Ref<BaseSkillResult> damage = result(ResultType::Damage, 1);
  Reflect::Ref<BaseSkillResult> anger = result(ResultType::Anger, 1);
  auto plain = Reflect::MakeRef<BaseSkillResult>();
  EXPECT_EQ(damage->asDamage().Get(), damage.Get());
  EXPECT_EQ(damage->asAnger(), nullptr);
  EXPECT_EQ(anger->asAnger().Get(), anger.Get());
  EXPECT_EQ(plain->asDamage(), nullptr);
  // HP is set through the record and read through the view, so 12 shows that both reach the same
  // object from Lua too.
  const auto answers = Run("local r = Game.Runtime.DamageSkillResult() r.HP = 12 return r.asDamage.HP .. ' ' .. "
                           "tostring(r.asState == nil)");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].AsString(), "12 true");
}

constexpr const char* kCreate = R"({"behavior": "Create",
  "variables": [{"name": "List", "type": "SharedEntityDataList"}, {"name": "Ids", "type": "SharedIntList"}],
  "root": {"task": "CreateEntity", "inputs": {"EntityList": {"variable": "List"},
                                              "returnEntityIDList": {"variable": "Ids"}}}})";

TEST_F(SkillLaunchTest, CreateEntityListsTheShownIdsInTheOrderTheShowsCompleted) {
  Preload("Create", kCreate);
  auto* holder = new Engine::GameObject("Holder");
  Behavior::BehaviorTree* tree = AddTree(holder, "Create");
  // This entry brings its own id. The two after it have none, so the task must pick ids for them;
  // the prefab of `broken` does not exist in the content SetUp writes.
  auto five = Reflect::MakeRef<EntityData>(kHero, "Enemy", "battle.target", std::any(Reflect::Variant("five")));
  five->id = 5;
  auto chosen = Reflect::MakeRef<EntityData>(kHero, "Enemy", "battle.target", std::any(Reflect::Variant("chosen")));
  auto broken = Reflect::MakeRef<EntityData>("Assets/Game/BuildResources/Entity/None.prefab", "Enemy", "", std::any());
  BehaviorExtension::SetVariableEntityDataList(tree, "List", {five, broken, chosen});
  // Must be read before the tree starts, since picking ids moves the counter down. If ID stood at
  // -10, `broken` would take -11 and `chosen` -12, while `five` keeps its 5 and uses none.
  const int chosenId = EntityExtension::ID - 2;  // after the broken entry's
  tree->EnableBehavior();
  // Someone else's show meanwhile is not listed.
  EntityExtension::ShowEntity(entities, 8, kHero, "Enemy", Reflect::MakeRef<EntityLuaData>("battle.target"));
  FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });

  ASSERT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  const auto ids = tree->GetVariable("Ids")->GetValue();
  // The failed show used up an id but is left out of the list, and it does not make the task fail.
  EXPECT_THAT(Reflect::Convert<std::vector<int>>::From(ids), ElementsAre(5, chosenId));
  ASSERT_TRUE(entities->HasEntity(5));
  EXPECT_NE(dynamic_cast<EntityLogic*>(entities->GetEntity(5)->Logic()), nullptr);
  EXPECT_TRUE(entities->HasEntity(chosenId));
  EXPECT_TRUE(entities->HasEntity(8));
}

// GetEntityID runs only after HideEntity has succeeded. "Found" starts at -5, which is no entity's
// id here, so a value still at -5 means nothing was written.
constexpr const char* kHide = R"({"behavior": "Hide",
  "variables": [{"name": "Id", "type": "SharedInt", "value": -1}, {"name": "Self", "type": "SharedBool"},
                {"name": "Destroy", "type": "SharedBool"}, {"name": "Found", "type": "SharedInt", "value": -5}],
  "root": {"task": "Sequence", "children": [
    {"task": "HideEntity", "inputs": {"entityID": {"variable": "Id"}, "HideSelf": {"variable": "Self"},
                                      "DestroyTree": {"variable": "Destroy"}}},
    {"task": "GetEntityID", "inputs": {"returnID": {"variable": "Found"}}}]}})";

TEST_F(SkillLaunchTest, HideEntityHidesItsOwnEntityOrTheOneNamedAndFailsWithoutOne) {
  Preload("Hide", kHide);
  // Needed just to give fighter 7 a tree that "Destroy" can take off.
  Preload("Results", kResults);
  Framework::Entity* self = ShowFighter(6, "self", {0, 0, 0});
  Framework::Entity* other = ShowFighter(7, "other", {0, 0, 0});
  ASSERT_NE(self, nullptr);
  ASSERT_NE(other, nullptr);

  Behavior::BehaviorTree* own = AddTree(self->gameObject(), "Hide");
  // "Id" stays at -1, so the entity to hide can come only from the tree's own object.
  BehaviorExtension::SetVariableBool(own, "Self", true);
  own->EnableBehavior();
  Frames(1);
  EXPECT_EQ(BehaviorExtension::GetVariableInt(own, "Found"), 6) << "the entity component stays on a hidden object";
  EXPECT_EQ(own->ExecutionStatus(), TaskStatus::Inactive) << "the hide deactivated the tree's object, which stops it";
  EXPECT_FALSE(entities->HasEntity(6));
  EXPECT_TRUE(entities->HasEntity(7));

  // A handle reads as null once its tree is destroyed, where a raw pointer would dangle.
  Reflect::Handle<Behavior::BehaviorTree> otherTree(AddTree(other->gameObject(), "Results"));
  auto* holder = new Engine::GameObject("Holder");
  Behavior::BehaviorTree* named = AddTree(holder, "Hide");
  BehaviorExtension::SetVariableInt(named, "Id", 7);
  BehaviorExtension::SetVariableBool(named, "Destroy", true);
  // Entity 7 is hidden by the first child; the Failure below comes from the second, because the
  // holder is a plain object.
  named->EnableBehavior();
  Frames(1);
  EXPECT_FALSE(entities->HasEntity(7));
  EXPECT_EQ(otherTree.Get(), nullptr) << "its tree taken off";
  EXPECT_EQ(named->ExecutionStatus(), TaskStatus::Failure) << "GetEntityID: no entity on the holder";

  // Relies on the tree before it: entity 7 is already hidden, so the same id now names nothing.
  Behavior::BehaviorTree* missing = AddTree(new Engine::GameObject("Holder2"), "Hide");
  BehaviorExtension::SetVariableInt(missing, "Id", 7);
  missing->EnableBehavior();
  Frames(1);
  EXPECT_EQ(missing->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_EQ(BehaviorExtension::GetVariableInt(missing, "Found"), -5) << "HideEntity failed first";
}

}  // namespace
}  // namespace Game::Runtime
