// Rounds, turn checks, selections and tree events, in trees loaded from behavior assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightFixture.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/GlobalVariables.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedStringList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "framework/entity/Entity.h"
#include "behavior/tree/ExternalBehavior.h"
#include "game/battle/BehaviorData.h"
#include "game/battle/SharedBehaviorDataList.h"

namespace Game::Runtime {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The controlling tree: a Round over the variable Fighters (or the groups
// Groups), announcing turns in the global "Turn".
std::string battleAsset(int bout, int maxBout, double delay, bool isGroup = false) {
  // The numbers are pasted into the text as the starting values of variables, and std::to_string
  // writes a delay of 0.5 as 0.500000. Bout is bound to the task's output, so tests can read the
  // count back from the tree.
  return R"({"behavior": "Battle", "variables": [
    {"name": "Fighters", "type": "SharedIntList"}, {"name": "Groups", "type": "SharedStringList"},
    {"name": "Bout", "type": "SharedInt", "value": )" + std::to_string(bout) + R"(},
    {"name": "MaxBout", "type": "SharedInt", "value": )" + std::to_string(maxBout) + R"(},
    {"name": "Delay", "type": "SharedFloat", "value": )" + std::to_string(delay) + R"(}],
   "root": {"task": "Round", "inputs": {"IsGroup": )" + (isGroup ? "true" : "false") + R"(,
     "RoundEntityIDList": {"variable": "Fighters"}, "RoundEntityGroups": {"variable": "Groups"},
     "returnEntityID": {"global": "Turn"}, "retrunBout": {"variable": "Bout"},
     "MaxBount": {"variable": "MaxBout"}, "DeleyNextRound": {"variable": "Delay"}}}})";
}

// A fighter that, on its turn, tells the controller (the entity Controller) it is done.
constexpr const char* kFighterAsset = R"({"behavior": "Fighter",
  "variables": [{"name": "Controller", "type": "SharedInt", "value": 0}],
  "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
    {"task": "Sequence", "children": [
      {"task": "CheckValidRound", "inputs": {"EntityID": {"global": "Turn"}}},
      {"task": "SendEvent", "inputs": {"entityID": {"variable": "Controller"}, "eventName": "RoundCompelte"}}]}]}})";

// Tests call Controller, enable the tree it returns, and then either let fighter trees answer or
// answer themselves through Done. `said` holds the announcements in order, and turnValue tells
// whose turn it is.
class RoundTest : public FightFixture {
 protected:
  // Shows the controller entity with the battle tree and records what Round announces.
  BehaviorTree* Controller(const std::string& asset, const std::vector<int>& fighters) {
    Preload("Battle", asset);
    controllerId = ShowFighter("Blue");
    BehaviorTree* tree = TreeOn(controllerId, "Battle");
    // The list is put in while the tree is still stopped. Controller does not enable the tree, so
    // a test can set more variables before the first turn is announced.
    tree->SetVariable("Fighters", Behavior::SharedIntList::From(fighters));
    // The argument is the fighter's position in the list, not its entity id: the first fighter is
    // "start 0". The bout event carries the bout counter instead.
    tree->RegisterEvent("RoundStart", 1, [this](auto a) { said.push_back("start " + std::to_string(a[0].AsInt())); });
    tree->RegisterEvent("BoutCompelte", 1, [this](auto a) { said.push_back("bout " + std::to_string(a[0].AsInt())); });
    return tree;
  }
  // The value lives in the global variables, outside the battle tree, so that fighter trees can
  // read it too. It has a meaning only after a Round has announced a turn.
  static int turnValue() {
    return static_cast<int>(Behavior::GlobalVariables::Instance()->GetVariable("Turn")->GetValue().AsInt());
  }
  // Stands in for a fighter: it sends the same event that the fighter asset sends at the end of
  // its sequence.
  void Done(BehaviorTree* tree) { tree->SendEvent("RoundCompelte", Reflect::Variant()); }

  int controllerId = 0;
  std::vector<std::string> said;
};

TEST_F(RoundTest, ThreeFightersTakeTheirTurnsFromTheirOwnTreesOverTwoBouts) {
  Preload("Fighter", kFighterAsset);
  // A braced list is evaluated from left to right, so the fighters are shown in the order in which
  // they take their turns.
  std::vector<int> fighters = {ShowFighter("Red"), ShowFighter("Red"), ShowFighter("Red")};
  BehaviorTree* battle = Controller(battleAsset(0, 2, 0), fighters);
  for (int id : fighters) {
    BehaviorTree* tree = TreeOn(id, "Fighter");
    // The controller's id is known only at run time, so it replaces the 0 from the asset; without
    // it the events would go to another id.
    tree->SetVariableValue("Controller", controllerId);
    // The fighters start before the battle and poll from the first turn on. When it is not their
    // turn the sequence fails, but their Repeater has no endOnFailure and simply tries again.
    tree->EnableBehavior();
  }
  battle->EnableBehavior();
  // Six turns have to fit into these frames, three fighters over two bouts, and the spare frames
  // show that nothing is announced after the last bout.
  Frames(20);
  EXPECT_THAT(said, ElementsAre("start 0", "start 1", "start 2", "bout 1", "start 0", "start 1", "start 2", "bout 2"));
  EXPECT_EQ(battle->ExecutionStatus(), TaskStatus::Success);
  // The counter starts at 0 and goes up after each full walk through the list; on reaching
  // MaxBout, 2, the task succeeds.
  EXPECT_EQ(battle->GetVariable("Bout")->GetValue().AsInt(), 2);
}

TEST_F(RoundTest, ATurnEndsOnlyOnRoundCompelteOrWhenItsFighterVanishesOrGoesInactive) {
  std::vector<int> fighters = {ShowFighter("Red"), ShowFighter("Red"), ShowFighter("Red")};
  BehaviorTree* battle = Controller(battleAsset(0, 5, 0), fighters);
  battle->EnableBehavior();
  // Several frames without an answer leave the first turn open, so a turn does not run out by
  // itself.
  Frames(3);
  EXPECT_THAT(said, ElementsAre("start 0"));
  EXPECT_EQ(turnValue(), fighters[0]);
  Done(battle);
  // No frame runs between the event and this check: with a delay of 0 the next turn is announced
  // inside the SendEvent call.
  EXPECT_EQ(turnValue(), fighters[1]);
  // The fighter whose turn it is disappears, so one update has to pass the turn on without an
  // event.
  entities->HideEntity(fighters[1], {});
  Frames(1);
  EXPECT_EQ(turnValue(), fighters[2]);
  // This fighter still exists but is inactive, and that ends its turn as well. It is the last in
  // the list, so the same frame reports bout 1 and starts again at 0.
  entities->GetEntity(fighters[2])->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_THAT(said, ElementsAre("start 0", "start 1", "start 2", "bout 1", "start 0"));
  EXPECT_EQ(turnValue(), fighters[0]);
  // The hidden fighter's position is still announced, then skipped; the
  // inactive one gets its turn and loses it at the next update.
  Done(battle);
  // Again without a frame: a single event moves past the hidden fighter and on to the inactive
  // one.
  EXPECT_EQ(turnValue(), fighters[2]);
  Frames(1);
  EXPECT_THAT(said, ElementsAre("start 0", "start 1", "start 2", "bout 1", "start 0", "start 1", "start 2", "bout 2",
                                "start 0"));
  // Two of five bouts are done, so the battle goes on.
  EXPECT_EQ(battle->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(RoundTest, ANegativeBoutCounterIsNeverCountedAndTheWalkGoesOn) {
  // With one fighter each finished turn is also a finished bout, so the counter is tried at every
  // step.
  BehaviorTree* battle = Controller(battleAsset(-1, 2, 0), {ShowFighter("Red")});
  battle->EnableBehavior();
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    Done(battle);
    Frames(1);
  }
  // Three answers give three bout reports, all of them -1, and a new start after each. As the
  // counter stays put it never reaches MaxBout, and the tree keeps running.
  EXPECT_THAT(said, ElementsAre("start 0", "bout -1", "start 0", "bout -1", "start 0", "bout -1", "start 0"));
  EXPECT_EQ(battle->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(battle->GetVariable("Bout")->GetValue().AsInt(), -1);
}

TEST_F(RoundTest, GroupsGiveTheirDistinctFightersGroupByGroupAndMissingGroupsAreIgnored) {
  // Separate declarators run in order, so red1 is shown before red2.
  int red1 = ShowFighter("Red"), red2 = ShowFighter("Red");
  // The fighter list is empty because the flag makes Round take its fighters from the groups
  // instead.
  BehaviorTree* battle = Controller(battleAsset(0, 1, 0, true), {});
  // Blue comes first although its entity was shown last, so the order follows this list. The
  // second Blue adds nobody, and Missing gives nobody.
  battle->SetVariable("Groups", Behavior::SharedStringList::From({"Blue", "Missing", "Red", "Blue"}));
  battle->EnableBehavior();
  Frames(1);
  std::vector<int> turns;
  // Three turns are expected; the limit of six stops the loop if the battle does not end after its
  // single bout.
  while (battle->ExecutionStatus() == TaskStatus::Running && turns.size() < 6) {
    turns.push_back(turnValue());
    Done(battle);
    Frames(1);
  }
  // The controller is the one entity of "Blue".
  EXPECT_THAT(turns, ElementsAre(controllerId, red1, red2));
  EXPECT_EQ(battle->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(RoundTest, TheNextTurnWaitsDeleyNextRoundOfScaledTime) {
  std::vector<int> fighters = {ShowFighter("Red"), ShowFighter("Red")};
  BehaviorTree* battle = Controller(battleAsset(0, 1, 0.5), fighters);
  battle->EnableBehavior();
  Frames(1);
  // The first turn is announced before time is slowed, so the slower clock covers the whole delay.
  Engine::Time::SetTimeScale(0.5f);  // 0.05 s of game time a frame
  Done(battle);
  Frames(8);  // 0.4 s
  // This check tells scaled from unscaled time: eight frames are 0.4 s of game time, short of the
  // 0.5 s delay, but 0.8 s unscaled, which would already have moved the turn on.
  EXPECT_EQ(turnValue(), fighters[0]) << "the old turn stays announced while the delay runs";
  EXPECT_THAT(said, ElementsAre("start 0"));
  Frames(4);  // 0.6 s
  EXPECT_EQ(turnValue(), fighters[1]);
  EXPECT_THAT(said, ElementsAre("start 0", "start 1"));
}

// A tree that runs one selection task once a frame, until it fails.
std::string selectionAsset(const std::string& task, const std::string& inputs) {
  // `inputs` is pasted between braces as it stands, so it has to be a plain list of JSON members
  // without braces of its own. Out starts at -1, a value that none of the lists contains.
  return R"({"behavior": "Pick", "variables": [{"name": "Out", "type": "SharedInt", "value": -1}],
    "root": {"task": "Repeater", "inputs": {"repeatForever": true, "endOnFailure": true}, "children": [
      {"task": ")" + task + R"(", "inputs": {)" + inputs + R"(}}]}})";
}

TEST_F(RoundTest, SelectionsWalkTheirListsFrameByFrame) {
  struct Case {
    const char* task;
    const char* inputs;
    std::vector<int> values;
    TaskStatus end;
  };
  // Without IsLoop the int list fails on the step after its end and Out keeps the last value: 5,
  // 7, 9, then 9 and 9 from a stopped tree. Counting down from index 2 gives 9, 7, 5 and then
  // fails as well. The group list wraps round without being asked, and without a step it repeats
  // index 1. A missing list fails at once and leaves -1.
  const Case cases[] = {
      {"SelectIntListValue", R"("ValueList": [5, 7, 9], "AutoIncrementing": true, "IsLoop": true, "returnValue": {"variable": "Out"})",
       {5, 7, 9, 5, 7}, TaskStatus::Running},
      {"SelectIntListValue", R"("ValueList": [5, 7, 9], "AutoIncrementing": true, "returnValue": {"variable": "Out"})",
       {5, 7, 9, 9, 9}, TaskStatus::Failure},
      {"SelectIntListValue", R"("ValueList": [5, 7, 9], "SelectIndex": 2, "AutomaticDecline": true, "returnValue": {"variable": "Out"})",
       {9, 7, 5, 5, 5}, TaskStatus::Failure},
      {"SelectBehaviorGroup", R"("GroupList": [1, 2, 3], "AutoIncrementing": true, "returnGroupID": {"variable": "Out"})",
       {1, 2, 3, 1, 2}, TaskStatus::Running},
      {"SelectBehaviorGroup", R"("GroupList": [1, 2, 3], "SelectIndex": 1, "returnGroupID": {"variable": "Out"})",
       {2, 2, 2, 2, 2}, TaskStatus::Running},
      {"SelectIntListValue", R"("returnValue": {"variable": "Out"})", {-1, -1, -1, -1, -1}, TaskStatus::Failure},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A number in the name gives each case its own key, so no case registers over another or takes
    // its tree.
    const std::string key = Preload("Pick" + std::to_string(n++), selectionAsset(c.task, c.inputs));
    BehaviorTree* tree = assets->GetAsset(key)->GetComponent<BehaviorTree>();
    tree->EnableBehavior();
    std::vector<int> seen;
    for (int frame = 0; frame < 5; ++frame) {
      Frames(1);
      // Read after every frame, including those after a failure, to show that the last value
      // stays.
      seen.push_back(static_cast<int>(tree->GetVariable("Out")->GetValue().AsInt()));
    }
    EXPECT_THAT(seen, ElementsAreArray(c.values)) << c.task << " " << c.inputs;
    EXPECT_EQ(tree->ExecutionStatus(), c.end) << c.task << " " << c.inputs;
  }
}

TEST_F(RoundTest, SelectDistancePicksTheNearestOrFarthestAndTheFirstListedOnATie) {
  // East and south are both exactly 3 units from the origin, where the tree stands, and far is 8
  // away; the first two make the tie.
  int east = ShowFighter("Red", {3, 0, 0}), south = ShowFighter("Red", {0, 0, -3}), far = ShowFighter("Red", {0, 0, 8});
  struct Case {
    std::vector<int> ids;
    bool farthest;
    int picked;  // 42: left unchanged
    TaskStatus status;
  };
  // Swapping east and south swaps the answer, so the order in the list decides a tie. In the third
  // case 3 beats 8, and south then keeps its place against the equally near east. The ids in the
  // last case belong to nobody.
  const Case cases[] = {
      {{east, south}, false, east, TaskStatus::Success},
      {{south, east}, false, south, TaskStatus::Success},
      {{far, south, east}, false, south, TaskStatus::Success},
      {{east, far, south}, true, far, TaskStatus::Success},
      {{999, -998}, false, 42, TaskStatus::Failure},
  };
  const std::string key = Preload("Nearest", R"({"behavior": "Nearest", "variables": [
      {"name": "Ids", "type": "SharedIntList"}, {"name": "Far", "type": "SharedBool"},
      {"name": "Picked", "type": "SharedInt", "value": 42}],
    "root": {"task": "SelectDistance", "inputs": {"TagetIDList": {"variable": "Ids"},
      "IsMaxOrMin": {"variable": "Far"}, "returnTagetID": {"variable": "Picked"}}}})");
  for (const Case& c : cases) {
    // The last case expects 42 although earlier cases wrote ids into Picked, so every GetAsset has
    // to deliver a tree with the asset's first values.
    BehaviorTree* tree = assets->GetAsset(key)->GetComponent<BehaviorTree>();
    tree->SetVariable("Ids", Behavior::SharedIntList::From(c.ids));
    tree->SetVariableValue("Far", c.farthest);
    tree->EnableBehavior();
    Frames(1);
    EXPECT_EQ(tree->ExecutionStatus(), c.status);
    EXPECT_EQ(tree->GetVariable("Picked")->GetValue().AsInt(), c.picked);
  }
}

TEST_F(RoundTest, SelectBehaviorRunsTheChosenBehaviorAsATreeOfItsOwnAndWaitsForIt) {
  const std::string skill = Preload("Skill", R"({"behavior": "Skill", "variables": [{"name": "Power", "type": "SharedInt"}],
    "root": {"task": "Wait", "inputs": {"waitTime": 0.3}}})");
  const std::string caster = Preload("Caster", R"({"behavior": "Caster", "variables": [
      {"name": "Skills", "type": "SharedBehaviorDataList"}, {"name": "Power", "type": "SharedInt", "value": 5}],
    "root": {"task": "SelectBehavior", "inputs": {"SelectIndex": 1, "BehaviorList": {"variable": "Skills"},
                                                 "synchronizeVariables": true, "waitForCompletion": true}}})");
  BehaviorTree* tree = assets->GetAsset(caster)->GetComponent<BehaviorTree>();
  // BehaviorDic is indexed with the key that Preload returned, which gives the registered asset
  // itself to put into the list.
  Reflect::Variant asset = Reflect::Variant::FromObject(assets->BehaviorDic[skill].Get());
  // Entry 0 carries no asset and entry 1 carries Skill with group 2. As SelectIndex is 1, a Skill
  // tree in group 2 shows that the index was used.
  tree->SetVariable("Skills", SharedBehaviorDataList::From({Reflect::MakeRef<BehaviorData>(std::any(), "Other"),
                                                            Reflect::MakeRef<BehaviorData>(std::any(asset), "Skill", 2)}));
  tree->EnableBehavior();
  Frames(1);
  std::vector<BehaviorTree*> trees = tree->gameObject()->GetComponents<BehaviorTree>();
  // An assertion, because the next line indexes the second element. The first tree is the caster
  // itself and the second is the one the task added to the same object.
  ASSERT_EQ(trees.size(), 2u);
  BehaviorTree* chosen = trees[1];
  EXPECT_EQ(chosen->BehaviorName(), "Skill");
  EXPECT_EQ(chosen->Group, 2);
  EXPECT_EQ(chosen->ExecutionStatus(), TaskStatus::Running);
  // The pointers are compared, not the numbers: both trees hold the same variable object, so a
  // change in one is seen in the other.
  EXPECT_EQ(chosen->GetVariable("Power"), tree->GetVariable("Power")) << "synchronized variables are shared";
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running) << "waits for the chosen tree";
  // The skill waits 0.3 s and a frame lasts 0.1 s, so five more frames are enough for it to end
  // and for the caster to notice.
  Frames(5);
  EXPECT_EQ(chosen->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  tree->Restart();
  Frames(1);
  // One caster and one skill tree: the second run must not add a third component.
  EXPECT_EQ(tree->gameObject()->GetComponents<BehaviorTree>().size(), 2u) << "a second run takes the same tree";
}

TEST_F(RoundTest, SendEventReachesTheTreesOfItsGroupWithItsArgumentsAndFailsWithoutATarget) {
  Preload("Target", R"({"behavior": "Target", "variables": [{"name": "Got", "type": "SharedInt"}, {"name": "Also", "type": "SharedString"}],
    "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
      {"task": "HasReceivedEvent", "inputs": {"eventName": "Hit", "storedValue1": {"variable": "Got"},
                                             "storedValue2": {"variable": "Also"}}}]}})");
  int target = ShowFighter("Red");
  BehaviorTree* listening = TreeOn(target, "Target", 1);
  listening->EnableBehavior();
  // Both listeners come from the same asset and sit on the same entity under different ids, so the
  // group set below is all that separates them.
  BehaviorTree* otherGroup = TreeOn(target, "Target", 2);
  otherGroup->Group = 3;
  otherGroup->EnableBehavior();
  const std::string sender = Preload("Sender", R"({"behavior": "Sender", "variables": [{"name": "To", "type": "SharedInt"}],
    "root": {"task": "SendEvent", "inputs": {"entityID": {"variable": "To"}, "eventName": "Hit",
      "argument1": {"type": "SharedInt", "value": 7}, "argument2": {"type": "SharedString", "value": "fire"}}}})");
  BehaviorTree* send = assets->GetAsset(sender)->GetComponent<BehaviorTree>();
  send->SetVariableValue("To", target);
  // The sender starts after both listeners are enabled, so the event finds them already
  // registered.
  send->EnableBehavior();
  Frames(2);
  EXPECT_EQ(send->ExecutionStatus(), TaskStatus::Success);
  // The two arguments arrive in order and keep their types, an int in Got and a string in Also.
  EXPECT_EQ(listening->GetVariable("Got")->GetValue().AsInt(), 7);
  EXPECT_EQ(listening->GetVariable("Also")->GetValue().AsString(), "fire");
  // Got has no starting value in the asset, so 0 means that nothing was stored.
  EXPECT_EQ(otherGroup->GetVariable("Got")->GetValue().AsInt(), 0) << "a tree of another group hears nothing";

  BehaviorTree* lost = assets->GetAsset(sender)->GetComponent<BehaviorTree>();
  // No entity has this id, so the task has nobody to send to and has to fail instead of reporting
  // success.
  lost->SetVariableValue("To", 12345);
  lost->EnableBehavior();
  Frames(1);
  EXPECT_EQ(lost->ExecutionStatus(), TaskStatus::Failure);
}

}  // namespace
}  // namespace Game::Runtime
