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
  Frames(2);
  EXPECT_EQ(TakeJournal(), "idle:update,idle:update");
  tree->SetVariableValue("Seen", true);
  Frames(2);
  EXPECT_EQ(TakeJournal(), "idle:end,attack:update,attack:update");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(TreeFixture, WithoutAnAbortALaterBranchRunsOn) {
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
  EXPECT_EQ(TakeJournal(), "work:end");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
}

}  // namespace
}  // namespace BehaviorTest
