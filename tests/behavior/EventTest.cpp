// Tree events by name and number of arguments, from C++, scripts' callables
// and a tree's own HasReceivedEvent task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeFixture.h"
#include "behavior/tree/BehaviorTree.h"
#include "reflect/Callable.h"
#include "reflect/Json.h"

namespace BehaviorTest {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;
using Reflect::Variant;

// Registers handlers on a running tree and checks which of them an event reaches, matching by name
// together with number of arguments. SendEvent calls the handlers before it returns, so most tests
// need no frame, and this tree just waits long enough to stay running. Handlers added with
// RegisterEvent leave by the id it returned, callables by comparison with SameAs. In the last test
// the tree listens through its own task, and there frames are needed for the task to act on what
// it heard.
const char* kIdle = R"({"behavior": "Idle", "root": {"task": "Wait", "inputs": {"waitTime": 100}}})";

// Writes the arguments as one JSON array, which keeps their types visible: "a" and 2.5 give
// ["a",2.5], and an empty Variant gives null.
std::string written(std::span<const Variant> args) {
  return Reflect::Json::Write(Variant(Reflect::VariantList(args.begin(), args.end())));
}

TEST_F(TreeFixture, AHandlerReceivesOnlyEventsWithItsNumberOfArguments) {
  BehaviorTree* tree = StartTree(kIdle);
  std::vector<std::string> heard;
  for (int count = 0; count <= 3; ++count)
    tree->RegisterEvent("Hit", count, [&heard, count](std::span<const Variant> a) {
      // The prefix is the count the handler registered for, so a delivery to the wrong handler
      // would show, such as "2[1]".
      heard.push_back(std::to_string(count) + written(a));
    });
  tree->RegisterEvent("Other", 1, [&heard](std::span<const Variant>) { heard.push_back("other"); });

  tree->SendEvent("Hit");
  tree->SendEvent("Hit", 1);
  tree->SendEvent("Hit", "a", 2.5);
  tree->SendEvent("Hit", true, Variant(), 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"0[]", "1[1]", "2[\"a\",2.5]", "3[true,null,3]"}));
  // Three arguments are the most an event can carry; a handler for four is refused at
  // registration.
  EXPECT_THROW(tree->RegisterEvent("Hit", 4, [](std::span<const Variant>) {}), std::invalid_argument);
}

TEST_F(TreeFixture, AHandlerMayUnregisterDuringTheEventAndOneAddedThenWaitsForTheNext) {
  BehaviorTree* tree = StartTree(kIdle);
  int first = 0, second = 0, added = 0;
  int id = 0;
  // The lambda holds id by reference because the value exists only after RegisterEvent returns,
  // which is still before the first event.
  id = tree->RegisterEvent("Go", 0, [&](std::span<const Variant>) {
    ++first;
    tree->UnregisterEvent(id);
    tree->RegisterEvent("Go", 0, [&](std::span<const Variant>) { ++added; });
  });
  tree->RegisterEvent("Go", 0, [&](std::span<const Variant>) { ++second; });
  tree->SendEvent("Go");
  // The first handler removed itself in mid-event, yet the second was still called, and the
  // handler added meanwhile was not. The next event gives 1, 2, 1.
  EXPECT_EQ(std::vector<int>({first, second, added}), std::vector<int>({1, 1, 0}));
  tree->SendEvent("Go");
  EXPECT_EQ(std::vector<int>({first, second, added}), std::vector<int>({1, 2, 1}));
}

TEST_F(TreeFixture, AHandlerThatThrowsReachesTheSenderAndLeavesTheOthersRegistered) {
  BehaviorTree* tree = StartTree(kIdle);
  int calls = 0;
  int removed = 0;
  // Leaves during the very event that the next handler breaks off, so the removal has to hold
  // despite the exception.
  removed = tree->RegisterEvent("Go", 0, [&](std::span<const Variant>) { tree->UnregisterEvent(removed); });
  int throwing = tree->RegisterEvent("Go", 0, [](std::span<const Variant>) { throw std::runtime_error("handler failed"); });
  tree->RegisterEvent("Go", 0, [&](std::span<const Variant>) { ++calls; });
  EXPECT_THROW(tree->SendEvent("Go"), std::runtime_error);
  // Handlers run in the order they registered, so the exception kept this third one from being
  // reached.
  EXPECT_EQ(calls, 0);
  tree->UnregisterEvent(throwing);
  tree->SendEvent("Go");
  EXPECT_EQ(calls, 1) << "the dispatch after a failed one works, without the handler that left";
}

// Counts its calls in an int owned by the test, which must outlive it. Two objects are the same
// function if they share that int.
class CountingCallable : public Reflect::Callable {
 public:
  explicit CountingCallable(int* calls) : calls_(calls) {}
  Variant Call(std::span<const Variant>) override { return ++*calls_, Variant(); }
  bool SameAs(const Callable& other) const override {
    // Gives null for a callable of another class, which then compares as different.
    auto* o = dynamic_cast<const CountingCallable*>(&other);
    return o != nullptr && o->calls_ == calls_;
  }

 private:
  int* calls_;
};

TEST_F(TreeFixture, ScriptHandlersAreUnregisteredByTheFunctionTheyCall) {
  BehaviorTree* tree = StartTree(kIdle);
  int calls = 0;
  tree->RegisterScriptEvent("E", 1, std::make_shared<CountingCallable>(&calls));
  tree->SendEvent("E", 1);
  // Another wrapper of the same function.
  tree->UnregisterScriptEvent("E", 1, std::make_shared<CountingCallable>(&calls));
  tree->SendEvent("E", 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TreeFixture, ATreeWaitsForItsEventAndKeepsItsArguments) {
  BehaviorTree* tree = StartTree(R"({"behavior": "Listener",
    "variables": [{"name": "Who", "type": "SharedString"}, {"name": "Damage", "type": "SharedInt"}],
    "root": {"task": "UntilSuccess", "children": [
      {"task": "HasReceivedEvent", "inputs": {"eventName": "Damage",
       "storedValue1": {"variable": "Who"}, "storedValue2": {"variable": "Damage"}}}]}})");
  // Without an event the task fails, and UntilSuccess tries it again on later ticks, so the tree
  // stays Running.
  Frames(2);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  tree->SendEvent("Damage", "hero", 12);
  // The event only leaves its mark; the task answers Success on the tick after it.
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(tree->GetVariable("Who")->GetValue().AsString(), "hero");
  EXPECT_EQ(tree->GetVariable("Damage")->GetValue().AsInt(), 12);
  tree->SendEvent("Damage", "again", 1);
  EXPECT_EQ(tree->GetVariable("Who")->GetValue().AsString(), "hero") << "the completed tree stopped listening";
}

}  // namespace
}  // namespace BehaviorTest
