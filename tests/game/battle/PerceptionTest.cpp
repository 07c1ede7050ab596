// Sight, hearing, distance and crossing tests, and trees that entities take
// from the behavior pool and give back when they hide.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FightFixture.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/SharedString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "framework/entity/Entity.h"
#include "game/battle/BoxRangeCheck.h"
#include "game/battle/TriggerPoint.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

class PerceptionTest : public FightFixture {
 protected:
  // Runs the single-task asset once from the origin, facing +z; its answer.
  TaskStatus Once(const std::string& key, int target) {
    // The variable is set before the tree is enabled, so the task sees the target on its first
    // update, and one frame is enough for a single task to answer. Target is written for every
    // key, which is why assets whose task ignores it declare it too.
    BehaviorTree* tree = assets->GetAsset(key)->GetComponent<BehaviorTree>();
    tree->SetVariableValue("Target", target);
    tree->EnableBehavior();
    Frames(1);
    // Kept so that a test can read the tree's output variables after the status has been returned.
    last = tree;
    return tree->ExecutionStatus();
  }
  // The angle runs from +z towards +x, so 0 is straight ahead of the tree and 180 behind it.
  // At(44, 5) gives about (3.47, 0, 3.60).
  static Engine::Vector3 At(float degrees, float distance) {
    const float radians = degrees * 3.14159265f / 180;
    return {distance * std::sin(radians), 0, distance * std::cos(radians)};
  }
  BehaviorTree* last = nullptr;
};

// Seen starts at -1, which lets a test tell an id written by the task from a variable left alone.
// No field of view is given, so the task's default applies.
constexpr const char* kSightAsset = R"({"behavior": "Look", "variables": [
    {"name": "Target", "type": "SharedInt"}, {"name": "Seen", "type": "SharedInt", "value": -1}],
  "root": {"task": "CanSeeEntity", "inputs": {"TagetEntityID": {"variable": "Target"}, "viewDistance": 10,
                                             "returnEntityID": {"variable": "Seen"}}}})";

TEST_F(PerceptionTest, SightCoversStrictlyHalfTheFieldOfViewAndStopsShortOfTheViewDistance) {
  const std::string key = Preload("Look", kSightAsset);
  struct Case {
    Engine::Vector3 where;
    TaskStatus answer;
  };
  // The edges are bracketed from both sides: 44 degrees is seen to the right and to the left while
  // 46 is not, and 9.9 units is seen while exactly 10, the view distance, is not.
  const Case cases[] = {
      {At(44, 5), TaskStatus::Success}, {At(-44, 5), TaskStatus::Success}, {At(46, 5), TaskStatus::Failure},
      {At(0, 9.9f), TaskStatus::Success}, {At(0, 10), TaskStatus::Failure}, {At(180, 3), TaskStatus::Failure},
  };
  for (const Case& c : cases) {
    int id = ShowFighter("Red", c.where);
    Frames(1);  // the physics step places the fighter's collider
    EXPECT_EQ(Once(key, id), c.answer) << c.where.x << ", " << c.where.z;
    // The cases share one asset, so a failing case after a successful one also requires that the
    // earlier id does not linger: the third case expects -1 although the first two wrote ids.
    EXPECT_EQ(last->GetVariable("Seen")->GetValue().AsInt(), c.answer == TaskStatus::Success ? id : -1);
    // Hiding clears the field for the next case. The fighters at 9.9 and 10 units stand in the
    // same direction, and the nearer one could block the farther.
    entities->HideEntity(id, {});
  }
  // Every fighter is hidden by now, so neither id belongs to a shown entity, and looking for one
  // has to end in Failure.
  EXPECT_EQ(Once(key, -1), TaskStatus::Failure);
  EXPECT_EQ(Once(key, 777), TaskStatus::Failure);
}

TEST_F(PerceptionTest, AWallHidesATargetAndATargetWithoutCollidersNeedsNoLine) {
  const std::string key = Preload("Look", kSightAsset);
  int behind = ShowFighter("Red", {0, 0, 6});
  auto* wall = new Engine::GameObject("Wall");
  // Centred at z = 3 with a depth of 0.5, the wall fills z from 2.75 to 3.25, across the straight
  // line from the origin to the fighter at z = 6.
  wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 0.5f});
  wall->transform()->SetPosition({0, 0, 3});
  Frames(1);
  EXPECT_EQ(Once(key, behind), TaskStatus::Failure);
  Framework::Entity* entity = entities->GetEntity(behind);
  // The prefab gives the fighter this one collider, on its child Body. The wall stays in place, so
  // the Success below can only come from the line test being passed over for a target without
  // colliders.
  Engine::GameObject::DestroyImmediate(entity->transform()->Find("Body")->gameObject()->GetComponent<Engine::BoxCollider>());
  Frames(1);
  EXPECT_EQ(Once(key, behind), TaskStatus::Success);
}

TEST_F(PerceptionTest, HearingAndDistanceStopAtTheirRadius) {
  const std::string hear = Preload("Hear", R"({"behavior": "Hear", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CanHearEntity", "inputs": {"targetEntityID": {"variable": "Target"}, "hearingRadius": 5}}})");
  // No distance is given, so the default limit is what gets tested: 0.19 passes and 0.21 does not.
  const std::string near = Preload("Near", R"({"behavior": "Near", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckDistance", "inputs": {"EntityID": {"variable": "Target"}}}})");
  // The prefab has a child Body but no Nose, so this check fails even with the fighter at distance
  // 0.
  const std::string child = Preload("NearChild", R"({"behavior": "NearChild", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckDistance", "inputs": {"EntityID": {"variable": "Target"}, "ChildName": "Nose"}}})");
  struct Case {
    // A reference, not a copy: it is bound to the key strings above, which outlive the array.
    const std::string& key;
    Engine::Vector3 where;
    TaskStatus answer;
  };
  // A distance equal to the radius already fails. (3, 0, -3.99) is about 4.992 away and behind the
  // tree, so hearing has no facing, and (0, 4.99, 0) shows that height counts as well.
  const Case cases[] = {
      {hear, {0, 0, 5}, TaskStatus::Failure},      {hear, {3, 0, -3.99f}, TaskStatus::Success},
      {hear, {0, 4.99f, 0}, TaskStatus::Success},  {near, {0, 0.19f, 0}, TaskStatus::Success},
      {near, {0.21f, 0, 0}, TaskStatus::Failure},  {child, {0, 0, 0}, TaskStatus::Failure},
  };
  for (const Case& c : cases) {
    int id = ShowFighter("Red", c.where);
    EXPECT_EQ(Once(c.key, id), c.answer) << c.key << " at " << c.where.x << ", " << c.where.y << ", " << c.where.z;
    entities->HideEntity(id, {});
  }
}

TEST_F(PerceptionTest, EntityChecksAskForAnActiveEntityAndAZeroPositionAlwaysPasses) {
  const std::string valid = Preload("Valid", R"({"behavior": "Valid", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckValidEntity", "inputs": {"EntityID": {"variable": "Target"}, "CheckActiveInHierarchy": true}}})");
  // The id list is a literal in the JSON, so this asset works only if the fighter shown below gets
  // the id -3.
  const std::string any = Preload("Any", R"({"behavior": "Any", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckValidEntitys", "inputs": {"EntityIDList": [4242, -3]}}})");
  const std::string zero = Preload("Zero", R"({"behavior": "Zero", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckDistancePos", "inputs": {"pos": {"x": 0, "y": 0, "z": 0}}}})");
  const std::string away = Preload("Away", R"({"behavior": "Away", "variables": [{"name": "Target", "type": "SharedInt"}],
    "root": {"task": "CheckDistancePos", "inputs": {"pos": {"x": 0, "y": 0, "z": 0.5}}}})");
  int id = ShowFighter("Red");
  // An assertion rather than an expectation, because the answers of the list asset mean nothing if
  // the fighter has another id.
  ASSERT_EQ(id, -3);
  EXPECT_EQ(Once(valid, id), TaskStatus::Success);
  // 4242 names no entity, so Success here shows that one valid id in the list is enough.
  EXPECT_EQ(Once(any, 0), TaskStatus::Success);
  EXPECT_EQ(Once(valid, 4242), TaskStatus::Failure);
  // The tree stands at the origin, so the two positions lie 0 and 0.5 away from it.
  EXPECT_EQ(Once(zero, 0), TaskStatus::Success);
  EXPECT_EQ(Once(away, 0), TaskStatus::Failure);
  // The entity stays shown and only its object is switched off. Both checks now fail, including
  // the list check, whose inputs never mention activity.
  entities->GetEntity(id)->gameObject()->SetActive(false);
  EXPECT_EQ(Once(valid, id), TaskStatus::Failure);
  EXPECT_EQ(Once(any, 0), TaskStatus::Failure);
}

TEST_F(PerceptionTest, ACrossingIsReportedOncePerChangeOfDirection) {
  auto* gate = new Engine::GameObject("Gate");
  gate->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  // Added before the gate has a child, so the component has to look for its first child later than
  // this moment.
  auto* point = gate->AddComponent<TriggerPoint>();
  auto* inside = new Engine::GameObject("Inside");
  inside->transform()->SetParent(gate->transform());
  inside->transform()->SetLocalPosition({0, 0, 5});
  std::vector<bool> reports;
  point->EnterCallBack = [&](Engine::GameObject*, bool entering, TriggerPoint* from) {
    EXPECT_EQ(from, point);
    reports.push_back(entering);
  };
  auto* walker = new Engine::GameObject("Walker");
  // The stranger below keeps its default layer, which makes the layer the filter under test.
  walker->SetLayer(TriggerPoint::kCrossingLayer);
  walker->AddComponent<Engine::BoxCollider>();
  auto* stranger = new Engine::GameObject("Stranger");
  stranger->AddComponent<Engine::BoxCollider>();
  // One pass puts the object in the gate with the given facing, lets physics notice it, then takes
  // it far away so that the next pass counts as a fresh entry. Yaw 0 faces +z, towards Inside, and
  // yaw 180 faces away from it.
  auto pass = [&](Engine::GameObject* who, float yaw) {
    who->transform()->SetEulerAngles({0, yaw, 0});
    who->transform()->SetPosition({0, 0, -0.5f});
    Frames(2);
    who->transform()->SetPosition({50, 0, 0});
    Frames(2);
  };
  pass(walker, 0);
  pass(walker, 0);
  // The stranger faces the other way on purpose: if it were counted, a false would follow the
  // true.
  pass(stranger, 180);
  EXPECT_EQ(reports, std::vector<bool>{true}) << "two entries the same way, and one off layer 10, report once";
  // Turning round adds one false, and repeating the same direction adds nothing, so five passes
  // leave two reports.
  pass(walker, 180);
  pass(walker, 180);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // The test never assigns EnterPoint, so the component has to have found the child by itself.
  EXPECT_EQ(point->EnterPoint.Get(), inside) << "the first child is where entering heads";
}

TEST_F(PerceptionTest, ABoxListsEachEntityOnceWhileItsCollidersAreInside) {
  auto* box = new Engine::GameObject("Box");
  box->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  auto* range = box->AddComponent<BoxRangeCheck>();
  int id = ShowFighter("Red", {0, 0, 0});
  Framework::Entity* entity = entities->GetEntity(id);
  // With Body's collider the entity now has three inside the box, two on its root and one on its
  // child. The list has to join them by entity instead of holding one entry per collider.
  entity->gameObject()->AddComponent<Engine::BoxCollider>()->SetCenter({0.2f, 0, 0});
  entity->gameObject()->AddComponent<Engine::BoxCollider>();
  Frames(2);
  EXPECT_EQ(range->GetEnterEntityList(), std::vector<int>{id});
  // Body is a child and moves along with the root, so all three colliders leave together and the
  // id has to go.
  entity->transform()->SetPosition({40, 0, 0});
  Frames(2);
  EXPECT_TRUE(range->GetEnterEntityList().empty());
}

TEST_F(PerceptionTest, SeekHurriesUntilNearThenWalksAndTurnsOnceArrived) {
  // Loaded additively so that the fixture's framework objects stay alive beside the field. The
  // navigation surface comes before the agent that walks on it.
  Engine::SceneManager::LoadSceneFromText(R"({"name": "Field", "objects": [
    {"name": "Ground", "transform": {"scale": [2, 1, 2]},
     "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Plane"}}, {"type": "Engine.NavMeshSource"}]},
    {"name": "Navigation", "components": [{"type": "Engine.NavMeshSurface", "fields": {"cellSize": 0.2}}]}]})",
                                          "Field.unity", Engine::LoadSceneMode::Additive);
  // The variable `gameObject` is not set by this test: a tree taken for an entity gets that
  // entity's object there, and so Seek learns whom to move.
  Preload("Seek", R"({"behavior": "Seek", "variables": [{"name": "Target", "type": "SharedInt"},
      {"name": "gameObject", "type": "SharedGameObject"}, {"name": "Chosen", "type": "SharedGameObject"}],
    "root": {"task": "Seek", "inputs": {"TargetEntityID": {"variable": "Target"}, "SeekGameObject": {"variable": "gameObject"},
                                       "speed": 2, "arriveDistance": 0.3, "Test": {"variable": "Chosen"}}}})");
  int target = ShowFighter("Blue", {4, 0, 0});
  int seeker = ShowFighter("Red", {-4, 0, 0});
  Engine::GameObject* mover = entities->GetEntity(seeker)->gameObject();
  auto* agent = mover->AddComponent<Engine::NavMeshAgent>();
  // At 100 units per second squared, a speed of 3 is reached in 0.03 s, less than one frame, so
  // speeding up does not blur the walk.
  agent->SetAcceleration(100);
  BehaviorTree* tree = TreeOn(seeker, "Seek");
  tree->SetVariableValue("Target", target);
  tree->EnableBehavior();
  const Engine::Vector3 goal = entities->GetEntity(target)->transform()->position();
  std::vector<float> farSpeeds, nearSpeeds;
  // The walk covers about 8 units and needs far fewer frames than 600; the cap only stops a seeker
  // that never arrives, and the assertion after the loop then fails.
  for (int frame = 0; frame < 600 && tree->ExecutionStatus() != TaskStatus::Success; ++frame) {
    Frames(1);
    const float away = Engine::Vector3Math::Distance(mover->transform()->position(), goal);
    (away > 1.2f ? farSpeeds : nearSpeeds).push_back(agent->speed());
  }
  ASSERT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(tree->GetVariable("Chosen")->GetValue().AsObject(), entities->GetEntity(target)->gameObject());
  ASSERT_FALSE(farSpeeds.empty());
  // The asset asks for speed 2, so hurrying means one and a half times that.
  for (float speed : farSpeeds) EXPECT_FLOAT_EQ(speed, 3);
  ASSERT_FALSE(nearSpeeds.empty());
  // Only the last near sample is compared, since the frame that crosses 1.2 units may still show
  // the hurried speed.
  EXPECT_FLOAT_EQ(nearSpeeds.back(), 2);
  EXPECT_LT(Engine::Vector3Math::Distance(mover->transform()->position(), goal), 1.2f);
  EXPECT_TRUE(agent->isStopped()) << "the task stops its agent when it ends";
  // Checked without running another frame, while the turn begun on arrival is still under way.
  EXPECT_GT(Tween::TweenManager::Count(), 0) << "the turn towards the target";
}

// The wait is far longer than the test runs, so hiding the entity meets a tree that is still
// running.
constexpr const char* kPooledCounterAsset = R"({"behavior": "Counter", "variables": [
    {"name": "Hits", "type": "SharedInt", "value": 3}, {"name": "Name", "type": "SharedString", "value": "start"}],
  "root": {"task": "Wait", "inputs": {"waitTime": 100}}})";

TEST_F(PerceptionTest, AnEntitysTreeGoesBackToThePoolOnHideAndComesBackWithItsFirstValues) {
  Preload("Counter", kPooledCounterAsset);
  int first = ShowFighter("Red");
  BehaviorTree* tree = TreeOn(first, "Counter", 4);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(TreeOn(first, "Counter", 4), tree) << "the same id gives the same tree";
  EXPECT_EQ(Logic(first)->GetBehavior(4), tree);
  EXPECT_EQ(tree->GetVariable("gameObject")->GetValue().AsObject(), entities->GetEntity(first)->gameObject());
  EXPECT_TRUE(tree->transform()->IsChildOf(entities->GetEntity(first)->transform()));
  tree->EnableBehavior();
  // Two kinds of change are made: SetVariableValue alters the value, while SetVariable swaps in a
  // new variable. Reuse has to undo both.
  tree->SetVariableValue("Hits", 9);
  tree->SetVariable("Name", Behavior::SharedString::From("changed"));
  Frames(1);
  entities->HideEntity(first, {});
  Frames(1);
  // The pointer is still usable after hiding because the tree is put away, not destroyed.
  EXPECT_FALSE(tree->gameObject()->activeSelf());
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive) << "a pooled tree is stopped";

  int again = ShowFighter("Red");
  EXPECT_EQ(Logic(again)->GetBehavior(4), nullptr) << "a shown entity starts with no trees";
  // Another entity and another tree id, yet the same tree object comes back, now with Hits at 3
  // instead of 9.
  BehaviorTree* reused = TreeOn(again, "Counter", 0);
  EXPECT_EQ(reused, tree);
  EXPECT_EQ(reused->GetVariable("Hits")->GetValue().AsInt(), 3);
  EXPECT_EQ(reused->GetVariable("Name")->GetValue().AsString(), "start");
  EXPECT_TRUE(reused->gameObject()->activeInHierarchy());
  EXPECT_EQ(TreeOn(again, "Missing", 1), nullptr) << "an asset the pool does not have gives no tree";
}

TEST_F(PerceptionTest, GetEntityBehaviourFindsATreeOfTheEntitysObjectByGroup) {
  int id = ShowFighter("Red");
  Engine::GameObject* object = entities->GetEntity(id)->gameObject();
  // These trees are added straight to the object, not through TreeOn, so they are found by their
  // Group. Asking for 2 has to pass over the first tree; an absent group or entity gives null.
  object->AddComponent<BehaviorTree>()->Group = 1;
  auto* second = object->AddComponent<BehaviorTree>();
  second->Group = 2;
  EXPECT_EQ(EntityExtension::GetEntityBehaviour(entities, id, 2), second);
  EXPECT_EQ(EntityExtension::GetEntityBehaviour(entities, id, 5), nullptr);
  EXPECT_EQ(EntityExtension::GetEntityBehaviour(entities, 4242, 1), nullptr);
}

}  // namespace
}  // namespace Game::Runtime
