/*
 * Runs the battle effect tasks inside small behavior trees written as JSON and checks whom they
 * hit, where their effects are and whether they clean up. Tests with entities preload their trees,
 * place targets, add a tree to a new caster, set its variables and only then enable it; they step
 * frames until a condition holds and compare the outcome. The fixture's targets count "Damage"
 * events under their tag in a shared map, which has to be cleared between cases. The last test
 * replaces that counting with trees that pass the damage on to the script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SkillWorld.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "framework/entity/Entity.h"
#include "game/battle/BehaviorExtension.h"
#include "game/battle/DamageSkillResult.h"
#include "game/battle/PlayFannedEffect.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {
namespace {

using Behavior::TaskStatus;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The view angle reaches to each side, so the fan is twice as wide and starts at its negative. For
// 50 degrees and 4 effects, 100 / 3 = 33.3 is cut to steps of 33: -50, -17, 16, 49, one short of
// the right edge. A single effect has no step and stays at the left edge, -30 for 30 degrees; a
// count of 0 gives no angles.
TEST(FanAngles, StepInWholeDegreesFromTheLeftEdge) {
  struct Case {
    float viewAngle;
    int count;
    std::vector<float> angles;
  };
  const std::vector<Case> cases = {
      {90, 3, {-90, 0, 90}}, {50, 4, {-50, -17, 16, 49}}, {30, 1, {-30}}, {0, 3, {0, 0, 0}}, {45, 0, {}}};
  for (const Case& c : cases)
    EXPECT_THAT(PlayFannedEffect::FanAngles(c.viewAngle, c.count), ElementsAreArray(c.angles))
        << c.count << " / " << c.viewAngle;
}

// The wait is long enough to keep a target's tree running through a test, so it is there to
// receive events.
constexpr const char* kIdle = R"({"behavior": "Idle", "root": {"task": "Wait", "inputs": {"waitTime": 1000}}})";

// Targets with an idle tree each, counting the "Damage" events their trees get.
class EffectTasksTest : public SkillWorld {
 protected:
  void SetUp() override {
    SkillWorld::SetUp();
    Preload("Idle", kIdle);
  }
  // The tree is registered for "Damage" with no arguments. The handler copies the tag, since the
  // parameter is a reference that may be gone when the event arrives. The assertion here leaves
  // only this helper, not the calling test.
  void Target(int id, const std::string& tag, const Engine::Vector3& at) {
    Framework::Entity* entity = ShowFighter(id, tag, at);
    ASSERT_NE(entity, nullptr);
    Behavior::BehaviorTree* tree = AddTree(entity->gameObject(), "Idle");
    tree->RegisterEvent("Damage", 0, [this, tag](std::span<const Reflect::Variant>) { ++hits[tag]; });
    tree->EnableBehavior();
  }
  // Returns the tree without enabling it, so the test can set variables before the first task
  // reads them. It overwrites caster, so a test that casts in a loop destroys the old one first.
  Behavior::BehaviorTree* Cast(const std::string& asset) {
    caster = new Engine::GameObject("Caster");
    return AddTree(caster, asset);
  }
  int Effects() const { return entities->GetEntityGroup("Effect")->EntityCount(); }
  // Indexing the map adds a zero for a tag that was never hit, so such a target reads as 0; that
  // is also why this method can't be const.
  int Hits(const std::string& tag) { return hits[tag]; }

  std::map<std::string, int> hits;
  Engine::GameObject* caster = nullptr;
};

// Count, View, Across and Reach are declared without values and filled by setFan, so one asset
// serves several cases. The effects fly a distance of 6, which sets how far away a target may
// stand.
constexpr const char* kFan = R"({"behavior": "Fan",
  "variables": [{"name": "Count", "type": "SharedInt"}, {"name": "View", "type": "SharedFloat"},
                {"name": "Across", "type": "SharedBool"}, {"name": "Reach", "type": "SharedFloat"}],
  "root": {"task": "PlayFannedEffect", "inputs": {"targetGroups": ["Enemy"], "Count": {"variable": "Count"},
    "ViewAngle": {"variable": "View"}, "IsAcross": {"variable": "Across"}, "ArriveDistance": {"variable": "Reach"},
    "distance": 6, "effectData": {"AssetName": "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab",
                                  "GroupName": "Effect"}}}})";

void setFan(Behavior::BehaviorTree* tree, int count, float view, bool across, float reach) {
  BehaviorExtension::SetVariableInt(tree, "Count", count);
  BehaviorExtension::SetVariableFloat(tree, "View", view);
  BehaviorExtension::SetVariableBool(tree, "Across", across);
  BehaviorExtension::SetVariableFloat(tree, "Reach", reach);
}

// Three effects at -90, 0 and 90 degrees fly along -x, +z and +x from the caster. The target
// "between" at (2, 2) is never nearer than 2 units to any of these paths, well outside the reach
// of 0.5, so it stays unhit.
TEST_F(EffectTasksTest, AFanOfThreeOverNinetyDegreesHitsLeftAheadAndRight) {
  Preload("Fan", kFan);
  Target(1, "left", {-3, 0, 0});
  Target(2, "ahead", {0, 0, 3});
  Target(3, "right", {3, 0, 0});
  Target(4, "between", {2, 0, 2});
  Behavior::BehaviorTree* tree = Cast("Fan");
  setFan(tree, 3, 90, false, 0.5f);
  tree->EnableBehavior();
  FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });

  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(Hits("left"), 1);
  EXPECT_EQ(Hits("ahead"), 1);
  EXPECT_EQ(Hits("right"), 1);
  EXPECT_EQ(Hits("between"), 0);
  EXPECT_EQ(Effects(), 0) << "every effect hidden once landed";
}

TEST_F(EffectTasksTest, AnEntityIsHitOncePerTaskAndAnEffectStopsAtItsFirstHitUnlessAcross) {
  struct Case {
    const char* name;
    int count;
    bool across;
    float reach;
    std::vector<int> hits;  // first, second (same place), far
  };
  // With a view angle of 0 the three effects fly together along +z. Each stops at its first hit,
  // and an entity already hit by the task doesn't count again, so they end on first, second and
  // far. A single stopping effect takes one of the two at z = 2 even though its reach covers both;
  // going across, it takes both and flies on to far at z = 5.
  const std::vector<Case> cases = {
      {"three straight ahead", 3, false, 0.5f, {1, 1, 1}},
      {"one, stopping", 1, false, 1.5f, {1, 0, 0}},
      {"one, across", 1, true, 1.5f, {1, 1, 1}},
  };
  Preload("Fan", kFan);
  Target(1, "first", {0, 0, 2});
  Target(2, "second", {0, 0, 2});
  Target(3, "far", {0, 0, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The targets stay in place for all three cases, so their counts must start again at zero. The
    // tree is new each time, and being hit in one case doesn't shield a target in the next.
    hits.clear();
    Behavior::BehaviorTree* tree = Cast("Fan");
    setFan(tree, c.count, 0, c.across, c.reach);
    tree->EnableBehavior();
    FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ((std::vector<int>{Hits("first"), Hits("second"), Hits("far")}), c.hits);
    EXPECT_EQ(Effects(), 0);
    // Removes the finished tree's object before Cast stores a new caster in the same field.
    Engine::Object::DestroyImmediate(caster);
  }
}

// The effect heads for the target's "Chest" child and not its origin, which the height check in
// the test relies on.
constexpr const char* kFollow = R"({"behavior": "Follow",
  "variables": [{"name": "Target", "type": "SharedInt"}],
  "root": {"task": "PlayFollowEffect", "inputs": {"TagetEntityID": {"variable": "Target"}, "Duration": 10,
    "HitChild": "Chest",
    "effectData": {"AssetName": "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab", "GroupName": "Effect"}}}})";

TEST_F(EffectTasksTest, AFollowEffectHitsOnArrivalAndFailsWithoutAHitWhenItsTargetGoesMidFlight) {
  Preload("Follow", kFollow);
  // The same flight twice, once undisturbed and once with the target hidden on the way. Both
  // rounds use entity id 5, so the first must give it up before the second shows it again.
  for (const bool hideMidFlight : {false, true}) {
    SCOPED_TRACE(hideMidFlight ? "target hidden mid-flight" : "arrives");
    hits.clear();
    Target(5, "target", {0, 0, 6});
    Behavior::BehaviorTree* tree = Cast("Follow");
    BehaviorExtension::SetVariableInt(tree, "Target", 5);
    tree->EnableBehavior();
    // Steps until the effect exists, then two frames more, so that it has left the caster but
    // hasn't covered the 6 units to the target.
    FramesUntil([&] { return Effects() == 1; });
    Frames(2);
    ASSERT_EQ(tree->ExecutionStatus(), TaskStatus::Running) << "still in flight";
    const Framework::Entity* effect = entities->GetEntityGroup("Effect")->GetAllEntities().at(0);
    EXPECT_GT(effect->transform()->position().z, 0.5f);
    // The caster and the target's origin are both at height 0, so a rising effect can only be
    // heading for the raised chest.
    EXPECT_GT(effect->transform()->position().y, 0.05f) << "aimed at the chest";
    if (hideMidFlight) entities->HideEntity(5, {});
    FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; });

    EXPECT_EQ(tree->ExecutionStatus(), hideMidFlight ? TaskStatus::Failure : TaskStatus::Success);
    // Losing the target must end the task in Failure without a late "Damage" event, and the effect
    // is hidden in both outcomes.
    EXPECT_EQ(Hits("target"), hideMidFlight ? 0 : 1);
    EXPECT_EQ(Effects(), 0);
    // In the round that arrives the target is still shown and has to be hidden here; in the other
    // it is already gone, hence the check.
    if (entities->HasEntity(5)) entities->HideEntity(5, {});
    Engine::Object::DestroyImmediate(caster);
    Frames(1);
  }
}

constexpr const char* kPlace = R"({"behavior": "Place",
  "variables": [{"name": "Target", "type": "SharedInt"}, {"name": "Child", "type": "SharedString"},
                {"name": "Attach", "type": "SharedBool"}],
  "root": {"task": "PlayTargetEffect", "inputs": {"TagetEntityID": {"variable": "Target"},
    "ChildName": {"variable": "Child"}, "IsAttach": {"variable": "Attach"},
    "effectData": {"AssetName": "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab", "GroupName": "Effect"}}}})";

TEST_F(EffectTasksTest, ATargetEffectWithoutParticlesIsPlacedThenHiddenOnTheNextTick) {
  struct Case {
    const char* child;
    bool attach;
    bool attached;
    float y;  // where the effect is, the target standing at height 0
  };
  // The chest is 1 above the target's origin, so both "Chest" cases expect y = 1. Attaching
  // doesn't change where the effect is placed, only whether it gets a parent entity.
  const std::vector<Case> cases = {{"", true, false, 0}, {"Chest", true, true, 1}, {"Chest", false, false, 1}};
  Preload("Place", kPlace);
  Target(5, "target", {2, 0, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.child) + (c.attach ? " attach" : ""));
    Behavior::BehaviorTree* tree = Cast("Place");
    BehaviorExtension::SetVariableInt(tree, "Target", 5);
    BehaviorExtension::SetVariableString(tree, "Child", c.child);
    BehaviorExtension::SetVariableBool(tree, "Attach", c.attach);
    tree->EnableBehavior();
    // The task is still Running in the frame where its effect appears. Exactly one more frame must
    // end it with Success and hide the effect, so stepping further here would miss the state being
    // checked.
    FramesUntil([&] { return Effects() == 1; });
    ASSERT_EQ(Effects(), 1);
    Framework::Entity* effect = entities->GetEntityGroup("Effect")->GetAllEntities().at(0);
    EXPECT_EQ(entities->GetParentEntity(effect->Id()) != nullptr, c.attached);
    EXPECT_NEAR(effect->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(effect->transform()->position().y, c.y, 1e-4);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
    Frames(1);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(Effects(), 0);
    Engine::Object::DestroyImmediate(caster);
  }
}

// Declares the two properties PlayColor writes. The default of 0 for _Value is what the test
// expects to find again once the tint is over.
constexpr const char* kFlashShader = R"({"name": "Test/Hit",
  "properties": [{"name": "_Value", "type": "Float", "default": 0},
                 {"name": "_hitcolor", "type": "Color", "default": [0, 0, 0, 1]}],
  "passes": [{"vertex": "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
              "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"}]})";

// The Repeater runs the same PlayColor task Times times in one tree, which shows whether the task
// starts its timer afresh on a second run.
constexpr const char* kFlash = R"({"behavior": "Flash",
  "variables": [{"name": "Body", "type": "SharedGameObject"}, {"name": "Times", "type": "SharedInt", "value": 1},
                {"name": "Hex", "type": "SharedString", "value": "FF0000"}],
  "root": {"task": "Repeater", "inputs": {"count": {"variable": "Times"}}, "children": [
    {"task": "PlayColor", "inputs": {"TargetGameObject": {"variable": "Body"}, "DeleyTime": 0.3,
                                     "HexColor": {"variable": "Hex"}, "Value": 0.8}}]}})";

TEST_F(EffectTasksTest, PlayColorTintsForItsTimeEachRunAndRestores) {
  Preload("Flash", kFlash);
  // The material is made from a raw pointer to this shader. Being declared first, the shader is
  // destroyed after the material.
  std::unique_ptr<Engine::Shader> shader = Engine::Shader::Parse(kFlashShader, "Hit.shader");
  Engine::Material shared(shader.get());
  auto* body = new Engine::GameObject("Body");
  auto* renderer = body->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(&shared);

  std::vector<int> frames;
  for (const int times : {1, 2}) {
    Behavior::BehaviorTree* tree = Cast("Flash");
    BehaviorExtension::SetVariableGameObject(tree, "Body", body);
    BehaviorExtension::SetVariableInt(tree, "Times", times);
    tree->EnableBehavior();
    // One frame is enough for the tint to show: FF0000 gives red 1, green 0, blue 0, and the alpha
    // is 1.
    Frames(1);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Value"), 0.8f);
    EXPECT_EQ(renderer->material()->GetColor("_hitcolor"), (Engine::Color{1, 0, 0, 1}));
    // Adds the frame already stepped above, so the number covers the whole run from enabling to
    // the end.
    frames.push_back(1 + FramesUntil([&] { return tree->ExecutionStatus() != TaskStatus::Running; }));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Value"), 0);
    Engine::Object::DestroyImmediate(caster);
  }
  EXPECT_GE(frames[0], 3) << "0.3 s at 0.1 s a frame";
  // Two runs need about twice the frames of one, less one for a frame both may share: if a single
  // run took 4, at least 7 are expected. A timer left over from the first run would end the second
  // early and fall below this.
  EXPECT_GE(frames[1], 2 * frames[0] - 1) << "the second run waits its time again";

  Behavior::BehaviorTree* tree = Cast("Flash");
  BehaviorExtension::SetVariableGameObject(tree, "Body", body);
  BehaviorExtension::SetVariableString(tree, "Hex", "");
  tree->EnableBehavior();
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Value"), 0);
}

// A whole skill from behavior assets: the caster launches "FanSkill", whose
// tree flies a fan into the group handed over as a parameter; each hit
// target's tree turns "Damage" into "Hurt" for its script.
constexpr const char* kCaster = R"({"behavior": "Caster",
  "root": {"task": "Launcher", "inputs": {"Type": "FanSkill",
    "Parameters": [{"name": "Targets", "type": "SharedStringList", "value": ["Enemy"]}]}}})";
// Targets has no value of its own here; the launching tree passes ["Enemy"] under the same name.
// The fan flies 8 units, enough for the farthest side target at 6.
constexpr const char* kFanSkill = R"({"behavior": "FanSkill",
  "variables": [{"name": "Targets", "type": "SharedStringList"}],
  "root": {"task": "Sequence", "children": [
    {"task": "PlayFannedEffect", "inputs": {"IsLauncher": true, "targetGroups": {"variable": "Targets"},
      "Count": 3, "ViewAngle": 90, "distance": 8, "MoveSpeed": 10,
      "effectData": {"AssetName": "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab",
                     "GroupName": "Effect"}}}]}})";
// Repeats forever, so the tree goes back to listening after a hit. Within a round the sequence
// waits for "Damage" before it passes on the results, and Self and Results are filled in for each
// target by the test.
constexpr const char* kHurt = R"({"behavior": "Hurt",
  "variables": [{"name": "Self", "type": "SharedInt"}, {"name": "Results", "type": "ShareSkillResultList"}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Sequence", "children": [
      {"task": "HasReceivedEvent", "inputs": {"eventName": "Damage"}},
      {"task": "SkillRetultAction", "inputs": {"tagertEntityID": {"variable": "Self"},
                                               "SkillResultList": {"variable": "Results"}}}]}]}})";

TEST_F(SkillWorld, AWholeSkillFromAssetsHurtsItsTargetsInTheOrderItsFanReachesThem) {
  Preload("Caster", kCaster);
  Preload("FanSkill", kFanSkill);
  Preload("Hurt", kHurt);
  // The effects leave together at one speed, so the distances 2, 4 and 6 fix the order of arrival:
  // ahead, right, left. The target at z = -3 lies on none of the three paths and must not be heard
  // from.
  const std::vector<std::pair<std::string, Engine::Vector3>> targets = {
      {"ahead", {0, 0, 2}}, {"right", {4, 0, 0}}, {"left", {-6, 0, 0}}, {"behind", {0, 0, -3}}};
  int id = 1;
  for (const auto& [tag, at] : targets) {
    Framework::Entity* entity = ShowFighter(id, tag, at);
    ASSERT_NE(entity, nullptr);
    Behavior::BehaviorTree* tree = AddTree(entity->gameObject(), "Hurt");
    // Each target gets a result object of its own with its id and ten times that as HP, so 10 for
    // the first and 40 for the last.
    auto damage = Reflect::MakeRef<DamageSkillResult>();
    damage->pid = id;
    damage->HP = 10 * id;
    BehaviorExtension::SetVariableInt(tree, "Self", id);
    BehaviorExtension::SetVariableSkillResultList(tree, "Results", {damage});
    tree->EnableBehavior();
    ++id;
  }
  auto* caster = new Engine::GameObject("Caster");
  Behavior::BehaviorTree* tree = AddTree(caster, "Caster");
  tree->EnableBehavior();
  // The launched skill is itself counted in the "Effect" group, so a count above 1 means that fan
  // effects are out as well.
  FramesUntil([&] { return entities->GetEntityGroup("Effect")->EntityCount() > 1; });
  // The caster's tree has already succeeded while the effects are still in the air: launching
  // doesn't wait for the skill to end. That is why the next line waits for the group to empty and
  // not for this tree.
  ASSERT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  FramesUntil([&] { return entities->GetEntityGroup("Effect")->EntityCount() == 0; });

  EXPECT_THAT(Seen(), ElementsAre("Hurt ahead table", "Hurt right table", "Hurt left table"));
  EXPECT_EQ(entities->GetEntityGroup("Effect")->EntityCount(), 0) << "the launched skill hid itself";
}

}  // namespace
}  // namespace Game::Runtime
