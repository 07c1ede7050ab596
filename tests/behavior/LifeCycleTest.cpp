// The order of the task life cycle, starting, stopping, pausing and restarting
// trees, the manager's list, and a task that throws.
#include <gtest/gtest.h>

#include <string>

#include "TreeFixture.h"
#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "support/LogCapture.h"

namespace BehaviorTest {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

// "a" runs for one tick, then "b" answers at once; every step is journalled.
const char* kTwoSteps = R"({"behavior": "Steps", "root": {"task": "Sequence", "children": [
  {"task": "Test.Journal", "name": "a", "inputs": {"answers": ["Running", "Success"],
   "steps": ["awake", "start", "update", "end", "reset", "complete"]}},
  {"task": "Test.Journal", "name": "b", "inputs": {
   "steps": ["awake", "start", "update", "end", "reset", "complete"]}}]}})";

TEST_F(TreeFixture, TasksGoThroughTheirLifeCycleInOrder) {
  BehaviorTree* tree = StartTree(kTwoSteps);
  // No frame has run yet: waking happens inside StartTree.
  EXPECT_EQ(TakeJournal(), "a:awake,b:awake") << "every task wakes when the tree first starts";
  Frames(1);
  EXPECT_EQ(TakeJournal(), "a:start,a:update");
  Frames(1);
  // On its second update "a" succeeds, and the sequence goes on to "b" within the same tick. The
  // complete step comes last and goes to both tasks, after the root has its answer.
  EXPECT_EQ(TakeJournal(), "a:update,a:end,b:start,b:update,b:end,a:complete,b:complete");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  Frames(2);
  EXPECT_EQ(TakeJournal(), "") << "a completed tree is no longer ticked";

  // Enabling a completed tree starts it again without a reset. "a" therefore stays at its last
  // answer, Success, and one frame carries the tree to its end.
  tree->EnableBehavior();
  Frames(1);
  EXPECT_EQ(TakeJournal(), "a:start,a:update,a:end,b:start,b:update,b:end,a:complete,b:complete")
      << "started again, it runs from the root (where \"a\" has no more Running to answer) and does not wake again";
}

TEST_F(TreeFixture, RestartEndsTheRunningTaskResetsEveryTaskAndRunsFromTheRoot) {
  BehaviorTree* tree = StartTree(kTwoSteps);
  Frames(1);
  // Drops the entries from waking and the first tick, so that the next comparison sees Restart's
  // own steps alone.
  TakeJournal();
  tree->Restart();
  // All of this happens inside Restart, before any frame. Only "a" was running, so only "a" gets
  // an end step, but "b" hears complete and reset although it never started.
  EXPECT_EQ(TakeJournal(), "a:end,a:complete,b:complete,a:reset,b:reset");
  Frames(1);
  EXPECT_EQ(TakeJournal(), "a:start,a:update");
}

TEST_F(TreeFixture, DisablingStopsAndPausingKeepsThePlace) {
  BehaviorTree* tree = StartTree(kTwoSteps);
  Frames(1);
  TakeJournal();
  // The argument true asks for a pause: no end or complete step is journalled, and "a" stays in
  // the middle of its run.
  tree->DisableBehavior(true);
  Frames(2);
  EXPECT_EQ(TakeJournal(), "") << "a paused tree is not ticked";
  EXPECT_TRUE(tree->IsPaused());
  tree->EnableBehavior();
  Frames(1);
  // The first entry is an update and not a start, which shows that the tree resumed where it was
  // paused.
  EXPECT_EQ(TakeJournal(), "a:update,a:end,b:start,b:update,b:end,a:complete,b:complete");

  // Restart also resets "a" to its first answer, Running. With EnableBehavior alone it would
  // answer Success and the tree would complete in the next frame, leaving nothing to stop below.
  tree->Restart();
  Frames(1);
  TakeJournal();
  // Without the argument the tree is stopped for good: the running "a" ends, both tasks hear
  // complete, and the status falls back to Inactive.
  tree->DisableBehavior();
  EXPECT_EQ(TakeJournal(), "a:end,a:complete,b:complete");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
}

TEST_F(TreeFixture, TheEndHandlerHearsEveryWayATreeStops) {
  BehaviorTree* tree = StartTree(kTwoSteps);
  std::vector<TaskStatus> ends;
  // The handler records the status it sees at the time of the call, so the tree must set its final
  // status before calling it.
  tree->AddEndHandler([&](BehaviorTree& t) { ends.push_back(t.ExecutionStatus()); });
  RunToEnd(tree);
  // No frame runs between these two calls, so even a tree that has not ticked since its start
  // reports its end.
  tree->EnableBehavior();
  tree->DisableBehavior();
  EXPECT_EQ(ends, (std::vector<TaskStatus>{TaskStatus::Success, TaskStatus::Inactive}));
}

TEST_F(TreeFixture, TheManagerListsRunningAndPausedTreesAndTicksOnlyActiveEnabledOnes) {
  const char* forever = R"({"behavior": "Forever", "root": {"task": "Test.Journal", "name": "x",
                            "inputs": {"answers": ["Running"]}}})";
  BehaviorTree* a = StartTree(forever, "A");
  BehaviorTree* b = StartTree(forever, "B");
  BehaviorTree* c = StartTree(forever, "C");
  b->DisableBehavior(true);
  c->DisableBehavior();
  // The paused b keeps its place in the list, while the stopped c has left it.
  EXPECT_EQ(Behavior::BehaviorManager::instance()->BehaviorTrees(), (std::vector<BehaviorTree*>{a, b}));

  // Has to be set before the object goes inactive; with the flag off, disabling stops the tree, as
  // the end of this test shows for b.
  a->PauseWhenDisabled = true;
  a->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "") << "an inactive object's tree waits";
  a->gameObject()->SetActive(true);
  // The second way to hold a tree back: the object is active again but the component is switched
  // off. The tree stays listed all the same.
  a->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(TakeJournal(), "");
  EXPECT_EQ(Behavior::BehaviorManager::instance()->BehaviorTrees(), (std::vector<BehaviorTree*>{a, b}));
  a->SetEnabled(true);
  Frames(1);
  // All three trees journal under the name "x", so a single entry means that exactly one of them
  // ticked.
  EXPECT_EQ(TakeJournal(), "x:update");

  // b is already paused here; disabling it with the flag off turns the pause into a stop.
  b->PauseWhenDisabled = false;
  b->SetEnabled(false);
  EXPECT_EQ(b->ExecutionStatus(), TaskStatus::Inactive) << "disabled without pausing, the tree stops";
}

TEST_F(TreeFixture, ANewExternalBehaviorStopsTheOldTasksAndARunningTreeGoesOnWithTheNew) {
  BehaviorTree* tree = StartTree(kTwoSteps);
  Frames(1);
  TakeJournal();
  tree->SetExternalBehavior(Load(R"({"behavior": "Other", "variables": [{"name": "V", "type": "SharedInt"}],
      "root": {"task": "Test.Journal", "name": "other", "inputs": {"answers": ["Running"]}}})"));
  // The old tasks are ended and completed inside the call, but not reset, since they will not run
  // again.
  EXPECT_EQ(TakeJournal(), "a:end,a:complete,b:complete");
  EXPECT_EQ(tree->BehaviorName(), "Other");
  ASSERT_EQ(tree->GetAllVariables().size(), 1u);
  // No EnableBehavior is needed: the tree was running when its asset was replaced, so it goes on
  // with the new tasks.
  Frames(1);
  EXPECT_EQ(TakeJournal(), "other:update");
  // Taking the asset away removes the variables along with the tasks, and the running tree stops.
  tree->SetExternalBehavior(nullptr);
  EXPECT_TRUE(tree->GetAllVariables().empty());
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  tree->EnableBehavior();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive) << "a tree without tasks does not start";
}

TEST_F(TreeFixture, TreesDestroyedOrStartedDuringTheBehaviorStepAreLeftOutOfItUntilTheNextFrame) {
  const char* once = R"({"behavior": "Once", "root": {"task": "Test.Journal", "name": "once"}})";
  const char* forever = R"({"behavior": "Forever", "root": {"task": "Test.Journal", "name": "%",
                            "inputs": {"answers": ["Running"]}}})";
  // Puts a name in place of the one '%' in the template.
  auto named = [&](const char* name) {
    std::string json = forever;
    json.replace(json.find('%'), 1, name);
    return json;
  };
  BehaviorTree* first = StartTree(once, "First");
  BehaviorTree* doomed = StartTree(named("doomed"), "Doomed");
  auto* later = (new Engine::GameObject("Later"))->AddComponent<BehaviorTree>();
  // Leaves the start of this tree to the end handler below.
  later->StartWhenEnabled = false;
  later->SetExternalBehavior(Load(named("later")));
  // Runs inside the behavior step, when "first" completes. "doomed" is due later in that same step
  // and disappears, while "later" joins the manager's list as it is being worked through.
  first->AddEndHandler([&](BehaviorTree&) {
    Engine::Object::DestroyImmediate(doomed->gameObject());
    later->EnableBehavior();
  });
  Frames(1);
  EXPECT_EQ(TakeJournal(), "once:update") << "the destroyed tree is skipped, the started one waits";
  EXPECT_EQ(Behavior::BehaviorManager::instance()->BehaviorTrees(), (std::vector<BehaviorTree*>{later}));
  Frames(1);
  EXPECT_EQ(TakeJournal(), "later:update");
}

TEST_F(TreeFixture, StartWhenEnabledStartsTheTreeWithItsObject) {
  auto* object = new Engine::GameObject("Later");
  // Done before the component is added, so that the tree can be given its asset before it is first
  // enabled.
  object->SetActive(false);
  auto* tree = object->AddComponent<BehaviorTree>();
  tree->SetExternalBehavior(Load(kTwoSteps));
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  object->SetActive(true);
  // Activating the object starts the tree at once, without a frame.
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(tree->BehaviorName(), "Steps");
}

TEST_F(TreeFixture, ATaskThatThrowsFailsOnlyItsTreeAndTheFrameGoesOn) {
  TestSupport::LogCapture log;
  int later = 0;
  // Placed one position behind the trees in the same phase, so it counts the frames that get past
  // the behavior step.
  Engine::FrameStep afterTrees = Engine::PlayerLoop::AddStep(
      Engine::FramePhase::Update, Engine::FrameStepOrder::BehaviorTrees + 1, "after", [&] { ++later; });
  // The repeater runs its child once per tick, so a count of 3 needs all three frames, including
  // the one in which the other tree throws.
  BehaviorTree* good = StartTree(R"({"behavior": "Good", "root": {"task": "Repeater",
      "inputs": {"count": 3}, "children": [{"task": "Test.Journal", "name": "good"}]}})");
  // "first" succeeds and "Boom" throws in the same tick. "first" journals nothing but its complete
  // step, the one this test looks for.
  BehaviorTree* thrower = StartTree(R"({"behavior": "Thrower", "root": {"task": "Sequence", "children": [
      {"task": "Test.Journal", "name": "first", "inputs": {"steps": ["complete"]}},
      {"task": "Test.Throw", "name": "Boom"}]}})",
                                    "ThrowerObject");
  Frames(3);
  EXPECT_EQ(thrower->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error,
                      "Behavior 'Thrower' on 'ThrowerObject' failed in task 'Boom': boom"))
      << log.All();
  // A search and not a comparison, because the updates of "good" are in the same journal.
  EXPECT_NE(TakeJournal().find("first:complete"), std::string::npos) << "the failed tree's tasks hear it complete";
  EXPECT_EQ(good->ExecutionStatus(), TaskStatus::Success) << "the other tree ran its three ticks";
  EXPECT_EQ(later, 3);
}

TEST_F(TreeFixture, ATaskThatThrowsAfterRunningForAWhileIsNamedAndFailsItsTree) {
  TestSupport::LogCapture log;
  // The journal task answers Running twice and throws on 'Explode', which it does not know as an
  // answer, so the failure comes on the third tick.
  BehaviorTree* tree = StartTree(R"({"behavior": "Late", "root": {"task": "Repeater",
      "inputs": {"repeatForever": true}, "children": [{"task": "Sequence", "children": [
        {"task": "Test.Journal", "name": "late", "inputs": {"answers": ["Running", "Running", "Explode"],
         "steps": ["update", "end", "complete"]}}]}]}})",
                                 "LateObject");
  // One frame more than the tree needs: the journal holds three updates, so the failed tree was
  // not ticked again, even under a repeater that runs forever.
  Frames(4);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error,
                      "Behavior 'Late' on 'LateObject' failed in task 'late': no answer 'Explode'"))
      << log.All();
  EXPECT_EQ(TakeJournal(), "late:update,late:update,late:update,late:end,late:complete")
      << "the task that threw is ended with the rest of the tree";
}

TEST_F(TreeFixture, TreesStoppedAndStartedBetweenFramesTickInTheOrderTheyLastStarted) {
  const char* forever = R"({"behavior": "Forever", "root": {"task": "Test.Journal", "name": "%",
                            "inputs": {"answers": ["Running"]}}})";
  std::vector<BehaviorTree*> trees;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    std::string json = forever;
    json.replace(json.find('%'), 1, name);
    trees.push_back(StartTree(json, name));
  }
  trees[1]->DisableBehavior();
  trees[3]->DisableBehavior();
  trees[0]->DisableBehavior();
  trees[1]->EnableBehavior();
  // Stopping b, d and a leaves c and e; b starts again and goes to the back, not to its old place:
  // c, e, b.
  EXPECT_EQ(Behavior::BehaviorManager::instance()->BehaviorTrees(),
            (std::vector<BehaviorTree*>{trees[2], trees[4], trees[1]}));
  Frames(1);
  EXPECT_EQ(TakeJournal(), "c:update,e:update,b:update");
  trees[2]->DisableBehavior();
  trees[0]->EnableBehavior();
  Frames(1);
  // c has left and a joins at the back, which turns c, e, b into e, b, a.
  EXPECT_EQ(TakeJournal(), "e:update,b:update,a:update");
}

}  // namespace
}  // namespace BehaviorTest
