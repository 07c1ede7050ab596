// Malformed behavior assets: each error names the asset, the task and the field.
#include <gtest/gtest.h>

#include <string>

#include "TreeFixture.h"
#include "behavior/tree/BehaviorFormatError.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace BehaviorTest {
namespace {

// Feeds behavior asset JSON to the fixture's Load and checks either the full text of the error it
// throws or the contents of the asset it returns. The parameterized test runs once for each row of
// the table, and the row's label ends up in the test's name. Two more tests take the accepting
// path: one reads a well-formed asset back field by field, the other goes through
// Engine::Resources with files in a temporary folder. The resource root is shared by the whole
// process, so that last test sets it before loading and changes it again when done.
struct Malformed {
  const char* label;
  const char* json;
  const char* message;  // all of it
};

// GoogleTest prints parameters through this operator, so a failing row shows its label and not the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Malformed& m) { return os << m.label; }

// TreeFixture already is a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second testing::Test base.
class MalformedAsset : public TreeFixture, public testing::WithParamInterface<Malformed> {};

TEST_P(MalformedAsset, IsRefusedNamingAssetTaskAndField) {
  try {
    // This path is the prefix of every expected message in the table; changing it means changing
    // all the rows.
    Load(GetParam().json, "behavior/bad.asset");
    // Without this line a row whose asset loads would pass, because the comparison sits in the
    // catch block.
    FAIL() << "accepted";
  } catch (const Behavior::BehaviorFormatError& e) {
    // The conversion to std::string makes this compare text, not pointers. An exception of another
    // type is not caught here and fails the test.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Labels become test names, so they must be unique and free of spaces and punctuation. Indexes in
// the messages count from 0: of two variables named 'x' the second is reported, at variables[1]. A
// task is quoted by its own name if it has one ('Pause'), otherwise by its class ('Wait'), and as
// '?' when the class is absent, even though that row names the task 'n'.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedAsset,
    testing::Values(
        Malformed{"NotJson", "{", "behavior/bad.asset: invalid JSON at offset 1: Missing a name for object member."},
        Malformed{"NoBehaviorName", R"({"root": {"task": "Wait"}})",
                  "behavior/bad.asset: field 'behavior': behavior name expected, got nil"},
        Malformed{"UnknownTopKey", R"({"behavior": "B", "tree": {}})",
                  "behavior/bad.asset: field 'tree': unknown key 'tree'"},
        Malformed{"UnknownVariableType", R"({"behavior": "B", "variables": [{"name": "x", "type": "SharedInteger"}]})",
                  "behavior/bad.asset: field 'variables[0].type': unknown shared-variable type 'SharedInteger'"},
        Malformed{"BadInitialValue", R"({"behavior": "B", "variables": [{"name": "x", "type": "SharedInt", "value": "3"}]})",
                  "behavior/bad.asset: field 'variables[0].value': int expected, got string"},
        Malformed{"SecondVariableOfAName",
                  R"({"behavior": "B", "variables": [{"name": "x", "type": "SharedInt"}, {"name": "x", "type": "SharedBool"}]})",
                  "behavior/bad.asset: field 'variables[1].name': a second variable is named 'x'"},
        Malformed{"TaskWithoutClass", R"({"behavior": "B", "root": {"name": "n"}})",
                  "behavior/bad.asset: task '?' at root: field 'root.task': task class name expected, got nil"},
        Malformed{"UnknownTaskClass", R"({"behavior": "B", "root": {"task": "Sequence", "children": [{"task": "Jump"}]}})",
                  "behavior/bad.asset: task 'Jump' at root.children[0]: field 'root.children[0].task': unknown task class 'Jump'"},
        Malformed{"UnknownInput", R"({"behavior": "B", "root": {"task": "Wait", "name": "Pause", "inputs": {"time": 1}}})",
                  "behavior/bad.asset: task 'Pause' at root: field 'root.inputs.time': 'Wait' has no input 'time'"},
        Malformed{"ConstantOfTheWrongKind",
                  R"({"behavior": "B", "root": {"task": "Sequence", "children": [{"task": "Wait", "inputs": {"waitTime": "soon"}}]}})",
                  "behavior/bad.asset: task 'Wait' at root.children[0]: field 'root.children[0].inputs.waitTime': float expected, got string"},
        Malformed{"MissingVariable", R"({"behavior": "B", "root": {"task": "Wait", "inputs": {"waitTime": {"variable": "T"}}}})",
                  "behavior/bad.asset: task 'Wait' at root: field 'root.inputs.waitTime.variable': the behavior has no variable 'T'"},
        Malformed{"VariableOfAnotherType",
                  R"({"behavior": "B", "variables": [{"name": "T", "type": "SharedInt"}],
                      "root": {"task": "Wait", "inputs": {"waitTime": {"variable": "T"}}}})",
                  "behavior/bad.asset: task 'Wait' at root: field 'root.inputs.waitTime.variable': variable 'T' is a SharedInt, the input takes a SharedFloat"},
        Malformed{"AnyInputWithoutType",
                  R"({"behavior": "B", "root": {"task": "HasReceivedEvent", "inputs": {"storedValue1": 3}}})",
                  "behavior/bad.asset: task 'HasReceivedEvent' at root: field 'root.inputs.storedValue1': an input of any type needs its \"type\" given"},
        Malformed{"TwoChildrenOfADecorator",
                  R"({"behavior": "B", "root": {"task": "Inverter", "children": [{"task": "Wait"}, {"task": "Wait"}]}})",
                  "behavior/bad.asset: task 'Inverter' at root: field 'root.children': 'Inverter' takes at most 1 child"},
        Malformed{"ChildrenOfALeaf", R"({"behavior": "B", "root": {"task": "Wait", "children": [{"task": "Wait"}]}})",
                  "behavior/bad.asset: task 'Wait' at root: field 'root.children': 'Wait' takes no children"},
        Malformed{"AbortOnALeaf", R"({"behavior": "B", "root": {"task": "Wait", "abort": "Self"}})",
                  "behavior/bad.asset: task 'Wait' at root: field 'root.abort': only composites abort"},
        Malformed{"UnknownAbort", R"({"behavior": "B", "root": {"task": "Selector", "abort": "Always"}})",
                  "behavior/bad.asset: task 'Selector' at root: field 'root.abort': abort type None, Self, LowerPriority or Both expected, got 'Always'"}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.label); });

// The accepted counterpart of the table. The any-typed input storedValue1, refused above as a bare
// 3, passes here because its type is given next to the value.
TEST_F(TreeFixture, AWellFormedAssetKeepsItsNameVariablesAndTree) {
  Behavior::ExternalBehavior* asset = Load(R"({"behavior": "Patrol",
    "variables": [{"name": "Speed", "type": "SharedFloat", "value": 2}],
    "root": {"task": "Sequence", "children": [
      {"task": "Wait", "name": "Pause", "inputs": {"waitTime": {"variable": "Speed"}}},
      {"task": "HasReceivedEvent", "inputs": {"storedValue1": {"type": "SharedInt", "value": 4}}}]}})");
  EXPECT_EQ(asset->BehaviorName(), "Patrol");
  // Fatal on a wrong size, because the next line indexes the list.
  ASSERT_EQ(asset->Variables().size(), 1u);
  // The asset writes the integer 2 for a SharedFloat, so this also shows that a whole number is
  // accepted where a float is expected.
  EXPECT_EQ(asset->Variables()[0]->GetValue().AsFloat(), 2);
  ASSERT_TRUE(asset->Root());
  ASSERT_EQ(asset->Root()->children.size(), 2u);
  EXPECT_EQ(asset->Root()->children[0].name, "Pause");
  // The asset keeps the name of the bound variable, not its value. A literal is kept in 'constant'
  // instead, as on the next line.
  EXPECT_EQ(asset->Root()->children[0].inputs[0].variable, "Speed");
  EXPECT_EQ(asset->Root()->children[1].inputs[0].constant->GetValue().AsInt(), 4);
}

TEST_F(TreeFixture, TheBuiltInResourcesReadBehaviorAssetsByTheirExtension) {
  TestSupport::TempFolder folder;
  folder.Write("behavior/patrol.asset", R"({"behavior": "Patrol", "root": {"task": "Wait"}})");
  folder.Write("behavior/broken.asset", R"({"behavior": "Broken", "root": {"task": "Fly"}})");
  // Must come before the loads, whose paths are relative to this root.
  Engine::Resources::SetRoot(folder.Path().string());
  auto* asset = Engine::Resources::Load<Behavior::ExternalBehavior>("behavior/patrol.asset");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->BehaviorName(), "Patrol");
  // This overload is given no asset type, so the extension alone has to lead to the behavior
  // reader. The file is valid JSON; what is refused is the task class 'Fly'.
  EXPECT_THROW(Engine::Resources::Load("behavior/broken.asset"), Behavior::BehaviorFormatError);
  // The root outlives this test, so the temporary folder is withdrawn before other tests load
  // resources.
  Engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace BehaviorTest
