// Shared variables: initial values from assets, per-tree copies, replacing a
// variable under its name, global variables and a type the program registers.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "TreeFixture.h"
#include "behavior/tasks/Action.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/GlobalVariables.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedObject.h"
#include "behavior/variables/SharedVariableOf.h"
#include "behavior/variables/VariableTypes.h"
#include "engine/math/Vector3.h"
#include "reflect/ConversionError.h"
#include "reflect/Json.h"
#include "reflect/Registry.h"

namespace BehaviorTest {
namespace {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

// One row of the table below: a variable type, the text spliced into the asset as its value, and
// the text expected back.
struct InitialValue {
  const char* type;
  const char* json;
  const char* written;  // the variable's value as JSON text
};

// Lets gtest print a failing row by its type name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const InitialValue& v) { return os << v.type; }

class InitialValues : public TreeFixture, public testing::WithParamInterface<InitialValue> {};

TEST_P(InitialValues, ComeFromTheAsset) {
  const InitialValue& v = GetParam();
  // The value is spliced in without quotes, so a string row has to bring its own. The asset has no
  // root task, and its variables must exist all the same once the tree is enabled.
  BehaviorTree* tree = StartTree(std::string(R"({"behavior": "Values", "variables": [{"name": "V", "type": ")") +
                                 v.type + R"(", "value": )" + v.json + "}]}");
  ASSERT_NE(tree->GetVariable("V"), nullptr);
  EXPECT_EQ(tree->GetVariable("V")->GetType().Name(), v.type);
  // Comparing JSON text lets one assertion serve every type, with no cast to the concrete variable
  // class.
  EXPECT_EQ(Reflect::Json::Write(tree->GetVariable("V")->GetValue()), v.written);
}

// The expected text differs from the input where the value's type or the writer changes it: a
// vector's 1 comes back as 1.0, and [1, 2, 3] loses its spaces. The last argument names each case
// after its type, so a type may appear in one row only, and gtest accepts just letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(RuntimeTypes, InitialValues,
                         testing::Values(InitialValue{"SharedInt", "-5", "-5"},
                                         InitialValue{"SharedFloat", "1.5", "1.5"},
                                         InitialValue{"SharedBool", "true", "true"},
                                         InitialValue{"SharedString", R"("走")", R"("走")"},
                                         InitialValue{"SharedVector3", R"({"x": 1, "y": 2, "z": 3})",
                                                      R"({"x":1.0,"y":2.0,"z":3.0})"},
                                         InitialValue{"SharedIntList", "[1, 2, 3]", "[1,2,3]"},
                                         InitialValue{"SharedStringList", R"(["a", "b"])", R"(["a","b"])"},
                                         InitialValue{"SharedGameObject", "null", "null"},
                                         InitialValue{"SharedGameObjectList", "[]", "[]"},
                                         InitialValue{"SharedObject", R"("anything")", R"("anything")"}),
                         [](const testing::TestParamInfo<InitialValue>& info) { return std::string(info.param.type); });

// The wait reads its time from Delay. At 100 it outlasts the few frames a case ticks, so the tree
// ends early only when a case makes the wait see a smaller value.
const char* kDelayed = R"({"behavior": "Delayed",
  "variables": [{"name": "Delay", "type": "SharedFloat", "value": 100}],
  "root": {"task": "Wait", "inputs": {"waitTime": {"variable": "Delay"}}}})";

TEST_F(TreeFixture, EachTreeHasItsOwnCopyOfTheAssetsVariables) {
  BehaviorTree* a = StartTree(kDelayed, "A");
  BehaviorTree* b = StartTree(kDelayed, "B");
  // Only A's variable is lowered. B is ticked by the same frames, so it must still be waiting on
  // its own 100 when A succeeds.
  a->SetVariableValue("Delay", 0.0);
  EXPECT_EQ(RunToEnd(a, 3), TaskStatus::Success);
  EXPECT_EQ(b->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(b->GetVariable("Delay")->GetValue().AsFloat(), 100);
}

TEST_F(TreeFixture, SettingAVariableReplacesItAndRebindsTheInputsThatReadIt) {
  BehaviorTree* tree = StartTree(kDelayed);
  // One frame runs first, so the variable is replaced under a wait that has already been ticked.
  Frames(1);
  // This reference keeps the old variable alive after the tree lets go of it, so that its value
  // can still be read below.
  Reflect::Ref<Behavior::SharedFloat> old(static_cast<Behavior::SharedFloat*>(tree->GetVariable("Delay")));
  auto replacement = Behavior::SharedFloat::From(0);
  tree->SetVariable("Delay", replacement);
  EXPECT_EQ(tree->GetVariable("Delay"), replacement.Get());
  EXPECT_EQ(replacement->Name(), "Delay");
  EXPECT_EQ(old->Value, 100) << "the old variable is not written";
  // Two frames are enough only if the wait follows the new 0; an input still bound to the old
  // variable would see 100 and leave the tree Running.
  EXPECT_EQ(RunToEnd(tree, 2), TaskStatus::Success) << "the wait reads the new variable";
}

TEST_F(TreeFixture, AVariableOfAnotherTypeIsRefusedWhereATaskReadsTheName) {
  BehaviorTree* tree = StartTree(kDelayed);
  Behavior::SharedVariable* before = tree->GetVariable("Delay");
  // The error is caught by hand because its text is compared too. FAIL leaves the test at once if
  // nothing was thrown.
  try {
    tree->SetVariable("Delay", Behavior::SharedInt::From(0));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "variable 'Delay' is read by task 'Wait' as a SharedFloat, not a SharedInt");
  }
  // A refused replacement must change nothing: the name still leads to the very same object.
  EXPECT_EQ(tree->GetVariable("Delay"), before);
  tree->SetVariable("Free", Behavior::SharedInt::From(4));
  EXPECT_EQ(tree->GetAllVariables().size(), 2u) << "a name no task reads takes any type, after the asset's";
  // SetVariable above added a new name, but SetVariableValue needs an existing one. It also
  // converts to the variable's type, and "soon" cannot become a float.
  EXPECT_THROW(tree->SetVariableValue("Missing", 1), std::out_of_range);
  EXPECT_THROW(tree->SetVariableValue("Delay", "soon"), Reflect::ConversionError);
}

TEST_F(TreeFixture, GlobalVariablesAreSharedByEveryTreeThatNamesThem) {
  const char* waitsForGlobal = R"({"behavior": "Global",
    "root": {"task": "Wait", "inputs": {"waitTime": {"global": "GlobalDelay"}}}})";
  BehaviorTree* a = StartTree(waitsForGlobal, "A");
  BehaviorTree* b = StartTree(waitsForGlobal, "B");
  // Looked up after the trees are started, because it is their input that brings the global into
  // being.
  Behavior::SharedVariable* global = Behavior::GlobalVariables::Instance()->GetVariable("GlobalDelay");
  ASSERT_NE(global, nullptr) << "a global that an input names is made with the input's type";
  EXPECT_EQ(global->GetType().Name(), "SharedFloat");
  // The 100 holds the waits through three frames. The single write of 0 then ends both trees in
  // the next frame, which shows that both inputs read the same object.
  global->SetValue(100.0);
  Frames(3);
  EXPECT_EQ(a->ExecutionStatus(), TaskStatus::Running);
  global->SetValue(0.0);
  Frames(1);
  EXPECT_EQ(a->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(b->ExecutionStatus(), TaskStatus::Success);
}

// A record and its shared-variable type, as the program registers them.
class Fighter : public Reflect::RefCounted {
  REFLECT_CLASS(Fighter, Reflect::RefCounted)
 public:
  int hp = 0;
  std::string name;
  // The bound names are the keys of the JSON object a Fighter is read from, as in {"hp": 30,
  // "name": "hero"}.
  static void Bind(Reflect::ClassBuilder<Fighter>& b) { b.Field("hp", &Fighter::hp).Field("name", &Fighter::name); }
};

// The template base takes this class as its own parameter, while the reflected parent is
// SharedVariable, passing over the template in between.
class SharedFighter final : public Behavior::SharedVariableOf<SharedFighter, Reflect::Ref<Fighter>> {
  REFLECT_CLASS(SharedFighter, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

class CopyHp : public Behavior::Action {
 public:
  CopyHp() {
    Port("fighter", fighter);
    Port("hp", hp);
  }
  TaskStatus OnUpdate() override {
    // A variable without a Fighter fails the task before the null reference would be followed on
    // the next line.
    if (!fighter->Value) return TaskStatus::Failure;
    hp->Value = fighter->Value->hp;
    return TaskStatus::Success;
  }
  // The variable exists from the start and only the Fighter inside it is null, which is why
  // OnUpdate tests fighter->Value and not fighter itself.
  Reflect::Ref<SharedFighter> fighter = SharedFighter::From(nullptr);
  Reflect::Ref<Behavior::SharedInt> hp = Behavior::SharedInt::From(0);
};

TEST_F(TreeFixture, AProgramTypeIsDeclaredReadAndBoundLikeTheRuntimesOwn) {
  // All four registrations come before StartTree, since the asset names both the variable type and
  // the task while it is being read.
  Reflect::Registry::Register<Fighter>("Test", "Fighter");
  Reflect::Registry::Register<SharedFighter>("Test", "SharedFighter");
  Behavior::VariableTypes::Add<SharedFighter>();
  Behavior::TaskTypes::Add<CopyHp>("Test.CopyHp");
  BehaviorTree* tree = StartTree(R"({"behavior": "Program",
    "variables": [{"name": "Hero", "type": "SharedFighter", "value": {"hp": 30, "name": "hero"}},
                  {"name": "Hp", "type": "SharedInt"}],
    "root": {"task": "Test.CopyHp", "inputs": {"fighter": {"variable": "Hero"}, "hp": {"variable": "Hp"}}}})");
  auto* hero = static_cast<SharedFighter*>(tree->GetVariable("Hero"));
  ASSERT_TRUE(hero->Value);
  EXPECT_EQ(hero->Value->name, "hero");
  EXPECT_EQ(RunToEnd(tree), TaskStatus::Success);
  // The asset gives Hp no value, so the 30 can only have come from Hero, through the task's two
  // bound inputs.
  EXPECT_EQ(tree->GetVariable("Hp")->GetValue().AsInt(), 30);

  // Binding a SharedInt to the fighter input is refused while the asset is read, so no tree has to
  // be started to see the error.
  EXPECT_THROW(Load(R"({"behavior": "Wrong",
    "variables": [{"name": "Hero", "type": "SharedInt"}],
    "root": {"task": "Test.CopyHp", "inputs": {"fighter": {"variable": "Hero"}}}})"),
               std::runtime_error);
  EXPECT_THROW(Behavior::VariableTypes::Add<Fighter>(), std::invalid_argument) << "not a shared variable";
}

TEST_F(TreeFixture, AnyTypedObjectVariableKeepsWhatWasPutIn) {
  auto v = Behavior::SharedObject::From(std::any(std::string("kept")));
  // any_cast throws unless the stored type is exactly std::string, so this checks the type kept as
  // well as the text.
  EXPECT_EQ(std::any_cast<std::string>(v->Value), "kept");
  auto clone = v->Clone();
  EXPECT_NE(clone.Get(), v.Get());
}

}  // namespace
}  // namespace BehaviorTest
