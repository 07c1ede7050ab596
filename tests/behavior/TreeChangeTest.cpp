// Trees changed after they were built, and parts of a tree kept beyond its end.
#include <gtest/gtest.h>

#include <string>

#include "TreeFixture.h"
#include "behavior/tasks/ParentTask.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedStringList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace BehaviorTest {
namespace {

using Behavior::TaskStatus;

// Changes trees that are already running and checks what holds on: variables kept by a reference,
// tasks added under a selector, and ticking while parents are switched off and on. This asset
// supplies two variables of different types and a task that keeps answering Running, so its tree
// does not end by itself. Changes are made between frames, and the journal of the next frame shows
// their effect on the tasks.
const char* kCounter = R"({"behavior": "Counter",
  "variables": [{"name": "Count", "type": "SharedInt", "value": 4},
                {"name": "Tags", "type": "SharedStringList", "value": ["a", "b"]}],
  "root": {"task": "Test.Journal", "name": "count", "inputs": {"answers": ["Running"]}}})";

TEST_F(TreeFixture, VariablesHeldElsewhereOutliveTheirTreeAndItsOldAsset) {
  Behavior::BehaviorTree* tree = StartTree(kCounter);
  // These references are taken before the asset is replaced, and they keep the variables alive
  // once the tree has let go of them.
  Reflect::Ref<Behavior::SharedVariable> count(tree->GetVariable("Count"));
  Reflect::Ref<Behavior::SharedVariable> tags(tree->GetVariable("Tags"));
  tree->SetExternalBehavior(Load(R"({"behavior": "Other",
    "variables": [{"name": "Count", "type": "SharedInt", "value": 9}],
    "root": {"task": "Test.Journal", "name": "other", "inputs": {"answers": ["Running"]}}})"));
  Frames(1);
  EXPECT_EQ(TakeJournal(), "other:update");
  EXPECT_EQ(static_cast<Behavior::SharedInt*>(tree->GetVariable("Count"))->Value, 9);
  // The new variable has the same name but is another object. Since the old one is still held, its
  // address cannot have been reused.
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
  // Alert is true, so the comparison succeeds and the sequence moves on to "attack", which keeps
  // running.
  Frames(1);
  EXPECT_EQ(TakeJournal(), "attack:update");
  Behavior::ParentTask* choose = nullptr;
  tree->VisitTasks([&](Behavior::Task& t) {
    if (t.FriendlyName() == "choose") choose = t.AsParent();
  });
  ASSERT_NE(choose, nullptr);
  // Creates the task by its class name and fills its answers through the port, as no asset
  // describes it. It gets no name, so its journal entries start with a bare colon.
  auto added = [](const char* answer) {
    std::unique_ptr<Behavior::Task> task = Behavior::TaskTypes::Find("Test.Journal")();
    task->FindPort("answers")->Assign(Behavior::SharedStringList::From({answer}));
    return task;
  };
  choose->AddChild(added("Failure"));
  choose->AddChild(added("Running"));
  // A plain pointer for looking at the status later; the selector owns the task.
  const Behavior::Task* last = choose->Children().back().get();
  tree->SetVariableValue("Alert", false);
  Frames(2);
  // In the first frame the failed condition aborts "attack", then the added tasks answer Failure
  // and Running, which makes two updates. In the second only the running one is updated, which
  // makes three.
  EXPECT_EQ(TakeJournal(), ":update,:update,:update");
  EXPECT_EQ(last->Status(), TaskStatus::Running);
  tree->SetVariableValue("Alert", true);
  Frames(1);
  // The sequence stands before the running child, so when its condition turns true again it takes
  // over, and the last child gets no update in that frame.
  EXPECT_EQ(TakeJournal(), "attack:update");
  EXPECT_EQ(last->Status(), TaskStatus::Inactive);
}

// Whether a tree may tick follows its object's whole line of parents and its
// own switch, as they change after the tree started.
TEST_F(TreeFixture, ATreeStartedUnderAnInactiveParentWaitsUntilTheWholeLineIsActive) {
  auto* grandparent = new Engine::GameObject("Grandparent");
  auto* parent = new Engine::GameObject("Parent");
  parent->transform()->SetParent(grandparent->transform());
  // The parent stays active itself; the tree is held back by an object two levels up.
  grandparent->SetActive(false);
  auto* object = new Engine::GameObject("Child");
  object->transform()->SetParent(parent->transform());
  auto* tree = object->AddComponent<Behavior::BehaviorTree>();
  tree->StartWhenEnabled = false;
  tree->SetExternalBehavior(Load(kCounter));
  tree->EnableBehavior();
  Frames(1);
  EXPECT_EQ(TakeJournal(), "");
  // Started but not ticked: Running does not mean that the tree has had an update.
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  grandparent->SetActive(true);
  // Moves the block from the grandparent to the parent, so the line is still broken at one point.
  parent->SetActive(false);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "");
  // The tree is already running, so this call must not enter it a second time: the two frames
  // below give two updates, not four.
  tree->EnableBehavior();
  parent->SetActive(true);
  Frames(2);
  EXPECT_EQ(TakeJournal(), "count:update,count:update");
}

}  // namespace
}  // namespace BehaviorTest
