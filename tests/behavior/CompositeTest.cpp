// What each composite and decorator answers, and in which order it runs its
// children, for trees of journal tasks loaded from assets.
#include <gtest/gtest.h>

#include <string>

#include "TreeFixture.h"
#include "behavior/tree/BehaviorTree.h"

namespace BehaviorTest {
namespace {

using Behavior::TaskStatus;

// Builds small behavior assets out of string pieces, runs each tree to its end and compares the
// root's answer and the journal of leaf updates. Calls to leaf and parent nest into the JSON of a
// task tree, and asset wraps it into a whole document for StartTree. RunToEnd then ticks the tree,
// and TakeJournal hands over the recorded entries and empties the journal for the next run. Trees
// with a fixed order of children are rows of a table; the endless repeater and the seeded random
// selector have tests of their own.
std::string leaf(const std::string& name, const std::string& answers) {
  return R"({"task": "Test.Journal", "name": ")" + name + R"(", "inputs": {"answers": [)" + answers + "]}}";
}
// Children are pasted in as they are, already joined by commas, so an empty string gives an empty
// list: parent("Sequence", "") is a task with "children": [].
std::string parent(const std::string& task, const std::string& children, const std::string& inputs = "{}") {
  return R"({"task": ")" + task + R"(", "inputs": )" + inputs + R"(, "children": [)" + children + "]}";
}
std::string asset(const std::string& root) { return R"({"behavior": "Case", "root": )" + root + "}"; }

struct Case {
  const char* label;
  // A std::string, unlike the label and journal, because it is put together at run time from the
  // helpers' results.
  std::string root;
  TaskStatus answer;
  const char* journal;  // the updates, in order, over the whole run
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.label; }

// The quotes are part of each value, so R + "," + S gives "Running","Success", a ready JSON list
// of answers. A leaf gives one answer per update and then repeats its last one.
const std::string S = R"("Success")", F = R"("Failure")", R = R"("Running")";

class Composites : public TreeFixture, public testing::WithParamInterface<Case> {};

TEST_P(Composites, AnswerAndOrderOfChildren) {
  const Case& c = GetParam();
  Behavior::BehaviorTree* tree = StartTree(asset(c.root));
  EXPECT_EQ(RunToEnd(tree), c.answer);
  EXPECT_EQ(TakeJournal(), c.journal);
}

// In the first parallel row, tick one updates a and b; b is done, so tick two updates a alone: a,
// b, a. In the failing one, b fails on tick two before c gets its second turn.
// RepeaterEndsOnFailure stops after two of five runs, leaving the third answer unused.
// UntilFailure answers Success once its child fails; there Success ends run one, while Running and
// Failure both belong to run two. Without children a sequence succeeds, but a selector or inverter
// fails.
INSTANTIATE_TEST_SUITE_P(
    Table, Composites,
    testing::Values(
        Case{"SequenceAllSucceed", parent("Sequence", leaf("a", S) + "," + leaf("b", S)), TaskStatus::Success,
             "a:update,b:update"},
        Case{"SequenceStopsAtFailure", parent("Sequence", leaf("a", S) + "," + leaf("b", F) + "," + leaf("c", S)),
             TaskStatus::Failure, "a:update,b:update"},
        Case{"SequenceWaitsForARunningChild", parent("Sequence", leaf("a", R + "," + S) + "," + leaf("b", S)),
             TaskStatus::Success, "a:update,a:update,b:update"},
        Case{"SequenceWithoutChildren", parent("Sequence", ""), TaskStatus::Success, ""},
        Case{"SelectorStopsAtSuccess", parent("Selector", leaf("a", F) + "," + leaf("b", S) + "," + leaf("c", S)),
             TaskStatus::Success, "a:update,b:update"},
        Case{"SelectorAllFail", parent("Selector", leaf("a", F) + "," + leaf("b", F)), TaskStatus::Failure,
             "a:update,b:update"},
        Case{"SelectorWithoutChildren", parent("Selector", ""), TaskStatus::Failure, ""},
        Case{"ParallelRunsAllEachTickUntilAllSucceed",
             parent("Parallel", leaf("a", R + "," + S) + "," + leaf("b", S)), TaskStatus::Success,
             "a:update,b:update,a:update"},
        Case{"ParallelFailsWithTheFirstFailure",
             parent("Parallel", leaf("a", R) + "," + leaf("b", R + "," + F) + "," + leaf("c", R)), TaskStatus::Failure,
             "a:update,b:update,c:update,a:update,b:update"},
        Case{"InverterOfSuccess", parent("Inverter", leaf("a", S)), TaskStatus::Failure, "a:update"},
        Case{"InverterOfFailure", parent("Inverter", leaf("a", F)), TaskStatus::Success, "a:update"},
        Case{"InverterWaitsForItsChild", parent("Inverter", leaf("a", R + "," + F)), TaskStatus::Success,
             "a:update,a:update"},
        Case{"DecoratorWithoutChild", parent("Inverter", ""), TaskStatus::Failure, ""},
        Case{"ReturnSuccessOfFailure", parent("ReturnSuccess", leaf("a", F)), TaskStatus::Success, "a:update"},
        Case{"RepeaterRunsCountTimes", parent("Repeater", leaf("a", S), R"({"count": 3})"), TaskStatus::Success,
             "a:update,a:update,a:update"},
        Case{"RepeaterAnswersTheLastRun", parent("Repeater", leaf("a", S + "," + F), R"({"count": 2})"),
             TaskStatus::Failure, "a:update,a:update"},
        Case{"RepeaterEndsOnFailure",
             parent("Repeater", leaf("a", S + "," + F + "," + S), R"({"count": 5, "endOnFailure": true})"),
             TaskStatus::Failure, "a:update,a:update"},
        Case{"UntilSuccessRunsAgainUntilSuccess", parent("UntilSuccess", leaf("a", F + "," + F + "," + S)),
             TaskStatus::Success, "a:update,a:update,a:update"},
        Case{"UntilFailureRunsAgainUntilFailure", parent("UntilFailure", leaf("a", S + "," + R + "," + F)),
             TaskStatus::Success, "a:update,a:update,a:update"},
        Case{"NestedSelectorInSequence",
             parent("Sequence", parent("Selector", leaf("a", F) + "," + leaf("b", S)) + "," + leaf("c", S)),
             TaskStatus::Success, "a:update,b:update,c:update"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// The count of 1 is there to be overruled: if it counted, the tree would end on its first tick.
TEST_F(TreeFixture, RepeaterForeverRunsOncePerTickAndNeverEnds) {
  Behavior::BehaviorTree* tree =
      StartTree(asset(parent("Repeater", leaf("a", S), R"({"repeatForever": true, "count": 1})")));
  // Four frames give four updates. A child that succeeds at once is not run again within the same
  // tick, which would otherwise never return.
  Frames(4);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(TakeJournal(), "a:update,a:update,a:update,a:update");
}

// All four children fail, so the selector has to try each of them and the journal shows the
// complete order.
std::string randomSelector(int seed) {
  return asset(parent("RandomSelector", leaf("a", F) + "," + leaf("b", F) + "," + leaf("c", F) + "," + leaf("d", F),
                      R"({"useSeed": true, "seed": )" + std::to_string(seed) + "}"));
}

TEST_F(TreeFixture, RandomSelectorTriesEachChildOnceInAnOrderTheSeedFixes) {
  Behavior::BehaviorTree* first = StartTree(randomSelector(7));
  EXPECT_EQ(RunToEnd(first), TaskStatus::Failure);
  std::string order = TakeJournal();
  for (const char* name : {"a", "b", "c", "d"})
    EXPECT_NE(order.find(std::string(name) + ":update"), std::string::npos) << order;
  // Four entries of 8 characters and three commas make 35. With all four names found above, this
  // length leaves no room for a child that ran twice.
  EXPECT_EQ(order.size(), std::string("a:update,b:update,c:update,d:update").size()) << order;

  // A new tree with the same seed, so the order must come from the seed and not from state left by
  // the first run.
  Behavior::BehaviorTree* second = StartTree(randomSelector(7));
  EXPECT_EQ(RunToEnd(second), TaskStatus::Failure);
  EXPECT_EQ(TakeJournal(), order);

  // Twenty seeds giving one order would mean the seed is not used.
  bool anotherOrder = false;
  // Seed 7 comes up in this range too and matches by design; one differing seed is enough, and the
  // loop stops there. Four children can be ordered in 24 ways.
  for (int seed = 1; seed <= 20 && !anotherOrder; ++seed) {
    RunToEnd(StartTree(randomSelector(seed)));
    anotherOrder = TakeJournal() != order;
  }
  EXPECT_TRUE(anotherOrder);
}

TEST_F(TreeFixture, RandomSelectorStopsAtTheFirstSuccess) {
  Behavior::BehaviorTree* tree = StartTree(asset(parent(
      "RandomSelector", leaf("a", S) + "," + leaf("b", S) + "," + leaf("c", S), R"({"useSeed": true, "seed": 3})")));
  EXPECT_EQ(RunToEnd(tree), TaskStatus::Success);
  // Every child succeeds, so whichever one the seed puts first ends the run. The count is checked
  // and not the name.
  EXPECT_EQ(Journal().size(), 1u);
}

}  // namespace
}  // namespace BehaviorTest
