// A tree's tasks and variables share one block of memory per tree; these
// cases change a tree after it was built and keep its parts beyond its end.
#include <gtest/gtest.h>

#include <string>

#include "TreeFixture.h"
#include "behavior/tasks/ParentTask.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedStringList.h"
#include "engine/core/GameObject.h"

namespace BehaviorTest {
namespace {

using Behavior::TaskStatus;

const char* kCounter = R"({"behavior": "Counter",
  "variables": [{"name": "Count", "type": "SharedInt", "value": 4},
                {"name": "Tags", "type": "SharedStringList", "value": ["a", "b"]}],
  "root": {"task": "Test.Journal", "name": "count", "inputs": {"answers": ["Running"]}}})";

TEST_F(TreeFixture, VariablesHeldElsewhereOutliveTheirTreeAndItsOldAsset) {
  Behavior::BehaviorTree* tree = StartTree(kCounter);
  Reflect::Ref<Behavior::SharedVariable> count(tree->GetVariable("Count"));
  Reflect::Ref<Behavior::SharedVariable> tags(tree->GetVariable("Tags"));
  tree->SetExternalBehavior(Load(R"({"behavior": "Other",
    "variables": [{"name": "Count", "type": "SharedInt", "value": 9}],
    "root": {"task": "Test.Journal", "name": "other", "inputs": {"answers": ["Running"]}}})"));
  Frames(1);
  EXPECT_EQ(TakeJournal(), "other:update");
  EXPECT_EQ(static_cast<Behavior::SharedInt*>(tree->GetVariable("Count"))->Value, 9);
  EXPECT_NE(tree->GetVariable("Count"), count.Get());
  Engine::Object::DestroyImmediate(tree->gameObject());
  auto& held = static_cast<Behavior::SharedInt&>(*count);
  EXPECT_EQ(held.Value, 4);
  EXPECT_EQ(static_cast<Behavior::SharedStringList&>(*tags).Value, (std::vector<std::string>{"a", "b"}));
}

// The selector surveyed its one child before two more were added: the added
// ones run, and the first child's lower-priority abort still ends the last.
TEST_F(TreeFixture, TasksAddedWhileTheTreeRunsTakePartInItsAborts) {
  Behavior::BehaviorTree* tree = StartTree(R"({"behavior": "Grow",
    "variables": [{"name": "Alert", "type": "SharedBool", "value": true}],
    "root": {"task": "Selector", "name": "choose", "children": [
      {"task": "Sequence", "abort": "Both", "children": [
        {"task": "CompareSharedBool", "inputs": {"variable": {"variable": "Alert"}}},
        {"task": "Test.Journal", "name": "attack", "inputs": {"answers": ["Running"]}}]}]}})");
  Frames(1);
  EXPECT_EQ(TakeJournal(), "attack:update");
  Behavior::ParentTask* choose = nullptr;
  tree->VisitTasks([&](Behavior::Task& t) {
    if (t.FriendlyName() == "choose") choose = t.AsParent();
  });
  ASSERT_NE(choose, nullptr);
  auto added = [](const char* answer) {
    std::unique_ptr<Behavior::Task> task = Behavior::TaskTypes::Find("Test.Journal")();
    task->FindPort("answers")->Assign(Behavior::SharedStringList::From({answer}));
    return task;
  };
  choose->AddChild(added("Failure"));
  choose->AddChild(added("Running"));
  const Behavior::Task* last = choose->Children().back().get();
  tree->SetVariableValue("Alert", false);
  Frames(2);
  EXPECT_EQ(TakeJournal(), ":update,:update,:update");
  EXPECT_EQ(last->Status(), TaskStatus::Running);
  tree->SetVariableValue("Alert", true);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "attack:update");
  EXPECT_EQ(last->Status(), TaskStatus::Inactive);
}

// Tasks made past the first block of a tree's memory keep their own names and
// inputs: a long sequence runs every task once, in order.
TEST_F(TreeFixture, ATreeLongerThanOneBlockOfMemoryRunsEveryTaskInOrder) {
  std::string children, expected;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "t" + std::to_string(i);
    children += std::string(i ? "," : "") + R"({"task": "Test.Journal", "name": ")" + name +
                R"(", "inputs": {"steps": ["end"]}})";
    expected += (i ? "," : "") + name + ":end";
  }
  Behavior::BehaviorTree* tree =
      StartTree(R"({"behavior": "Long", "root": {"task": "Sequence", "children": [)" + children + "]}}");
  EXPECT_EQ(RunToEnd(tree), TaskStatus::Success);
  EXPECT_EQ(TakeJournal(), expected);
}

}  // namespace
}  // namespace BehaviorTest
