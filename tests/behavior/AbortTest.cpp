// Conditional aborts: a composite looks at its conditionals again while a later
// task runs, and ends that task when their answer changes.
#include <gtest/gtest.h>

#include "TreeFixture.h"
#include "behavior/tree/BehaviorTree.h"

namespace BehaviorTest {
namespace {

using Behavior::TaskStatus;

TEST_F(TreeFixture, LowerPriorityAbortTakesOverFromALaterBranchWhenItsConditionHolds) {
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Guard",
    "variables": [{"name": "Seen", "type": "SharedBool", "value": false}],
    "root": {"task": "Selector", "children": [
      {"task": "Sequence", "abort": "LowerPriority", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Seen"}}},
        {"task": "Test.Journal", "name": "attack", "inputs": {"answers": ["Running"]}}]},
      {"task": "Test.Journal", "name": "idle", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]}})");
  // Seen is false, so the sequence fails at its conditional and the selector moves on to idle,
  // which updates once in each frame.
  Frames(2);
  EXPECT_EQ(TakeJournal(), "idle:update,idle:update");
  tree->SetVariableValue("Seen", true);
  Frames(2);
  // The switch takes a single frame: idle ends before attack starts, and attack still updates in
  // both frames.
  EXPECT_EQ(TakeJournal(), "idle:end,attack:update,attack:update");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(TreeFixture, WithoutAnAbortALaterBranchRunsOn) {
  // The same tree without the abort setting. Once idle runs, the conditional before it is not
  // looked at again, so all three frames go to idle although Seen has become true.
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Guard",
    "variables": [{"name": "Seen", "type": "SharedBool", "value": false}],
    "root": {"task": "Selector", "children": [
      {"task": "Sequence", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Seen"}}},
        {"task": "Test.Journal", "name": "attack", "inputs": {"answers": ["Running"]}}]},
      {"task": "Test.Journal", "name": "idle", "inputs": {"answers": ["Running"]}}]}})");
  Frames(1);
  tree->SetVariableValue("Seen", true);
  Frames(2);
  EXPECT_EQ(TakeJournal(), "idle:update,idle:update,idle:update");
}

TEST_F(TreeFixture, SelfAbortEndsItsOwnRunningChildWhenItsConditionFails) {
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Work",
    "variables": [{"name": "Allowed", "type": "SharedBool", "value": true}],
    "root": {"task": "Sequence", "abort": "Self", "children": [
      {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Allowed"}}},
      {"task": "Test.Journal", "name": "work", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]}})");
  Frames(2);
  EXPECT_EQ(TakeJournal(), "work:update,work:update");
  tree->SetVariableValue("Allowed", false);
  Frames(1);
  // The conditional is checked before work would update, so the frame holds only its end. The
  // sequence then fails, and the whole tree with it, in that same frame.
  EXPECT_EQ(TakeJournal(), "work:end");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
}

// A branch three levels deep runs on over several frames, pauses, and is left
// by aborts from two levels: each tick looks at the conditionals top down
// before the running task updates, as a walk down from the root would.
TEST_F(TreeFixture, ARunningBranchGoesOnAcrossFramesAndAbortsFromAnyLevelAboveIt) {
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Deep",
    "variables": [{"name": "Alarm", "type": "SharedBool", "value": false},
                  {"name": "Allowed", "type": "SharedBool", "value": true}],
    "root": {"task": "Selector", "children": [
      {"task": "Sequence", "abort": "LowerPriority", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Alarm"}}},
        {"task": "Test.Journal", "name": "alarm", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]},
      {"task": "Sequence", "abort": "Self", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Allowed"}}},
        {"task": "Sequence", "children": [
          {"task": "Test.Journal", "name": "work",
           "inputs": {"answers": ["Running", "Running", "Success"], "steps": ["update", "end"]}},
          {"task": "Test.Journal", "name": "after", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]}]},
      {"task": "Test.Journal", "name": "idle", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]}})");
  Frames(2);
  EXPECT_EQ(TakeJournal(), "work:update,work:update");
  // The frame run while paused leaves nothing in the journal. After EnableBehavior, work gives its
  // third answer, Success, so the list of answers has not started again either, and after begins
  // in the same frame.
  tree->DisableBehavior(true);
  Frames(1);
  tree->EnableBehavior();
  Frames(1);
  EXPECT_EQ(TakeJournal(), "work:update,work:end,after:update") << "a pause keeps the place in the branch";
  tree->SetVariableValue("Allowed", false);
  // The first frame ends after, fails the middle sequence and already updates idle; the second
  // only updates idle.
  Frames(2);
  EXPECT_EQ(TakeJournal(), "after:end,idle:update,idle:update") << "the inner composite's own abort";
  tree->SetVariableValue("Alarm", true);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "idle:end,alarm:update") << "the outer composite's lower-priority abort";
  // The alarm branch goes on although its own condition is now false, because LowerPriority acts
  // only while a later branch runs. Allowed belongs to a later branch and cannot interrupt it.
  tree->SetVariableValue("Alarm", false);
  tree->SetVariableValue("Allowed", true);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "alarm:update") << "an abort only looks at conditionals of earlier branches";
  tree->Restart();
  // Drops whatever the restart itself wrote, so that the next check sees only the new walk. With
  // Alarm false and Allowed true, that walk leads to work.
  TakeJournal();
  Frames(1);
  EXPECT_EQ(TakeJournal(), "work:update") << "restarted, the tree walks down from its root again";
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(TreeFixture, AParallelInARunningBranchTicksEachUnfinishedChildUntilAnAbortEndsThem) {
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Both",
    "variables": [{"name": "Allowed", "type": "SharedBool", "value": true}],
    "root": {"task": "Repeater", "inputs": {"repeatForever": true}, "children": [
      {"task": "Sequence", "abort": "Self", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Allowed"}}},
        {"task": "Parallel", "children": [
          {"task": "Test.Journal", "name": "a", "inputs": {"answers": ["Running", "Success"], "steps": ["update", "end"]}},
          {"task": "Test.Journal", "name": "b", "inputs": {"answers": ["Running"], "steps": ["update", "end"]}}]}]}]}})");
  // In the first frame both children update. In the second a succeeds and ends, and b goes on. In
  // the third only b is left, as the parallel does not run a finished child again.
  Frames(3);
  EXPECT_EQ(TakeJournal(), "a:update,b:update,a:update,a:end,b:update,b:update");
  tree->SetVariableValue("Allowed", false);
  // The first frame ends b and fails the sequence. In the second the repeater enters it again, and
  // the conditional fails before the parallel is reached, so nothing more is written.
  Frames(2);
  EXPECT_EQ(TakeJournal(), "b:end") << "the sequence fails and the repeater runs it again each tick";
  tree->SetVariableValue("Allowed", true);
  Frames(1);
  // This time a ends on its first update: its answers go on from Success and do not return to
  // Running, even though the task itself is entered afresh.
  EXPECT_EQ(TakeJournal(), "a:update,a:end,b:update") << "entered again, both children start over";
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

}  // namespace
}  // namespace BehaviorTest
