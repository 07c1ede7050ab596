/*
 * Turns the JSON text of a behavior asset into variables and a tree of task specs that
 * BehaviorTree::Build can instantiate many times. Parse hands the text to a BehaviorReader, which
 * reads the name, then the variables, then the tasks from the root down. That order matters,
 * because task inputs are checked against the variables already read. Inputs, children and abort
 * types are checked against a sample of each task, so mistakes surface at load time and not when a
 * tree is built.
 */
#include "behavior/tree/ExternalBehavior.h"

#include "behavior/tasks/Composite.h"
#include "behavior/tasks/ParentTask.h"
#include "behavior/tree/BehaviorFormatError.h"
#include "behavior/variables/VariableTypes.h"
#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/JsonReader.h"

namespace Behavior {

using Reflect::JsonReader;
using Reflect::VariantKind;

// Reads one asset; every fault becomes a BehaviorFormatError naming the asset,
// the task being read (if any) and the field.
class BehaviorReader {
 public:
  explicit BehaviorReader(const std::string& asset) : asset_(asset) {}

  std::unique_ptr<ExternalBehavior> Read(std::string_view text) {
    Reflect::Variant tree;
    try {
      tree = Reflect::Json::Parse(text);
    } catch (const Reflect::JsonError& e) {
      throw BehaviorFormatError(asset_ + ": " + e.what());
    }
    // Owned here from the start, so an error halfway through frees the partly read asset.
    auto behavior = std::make_unique<ExternalBehavior>();
    try {
      JsonReader top(tree);
      // Unknown keys are refused because optional parts may be absent: a misspelled "variables"
      // would otherwise pass as an asset without variables.
      CheckKeys(top, {"behavior", "variables", "root"});
      JsonReader name = top["behavior"];
      if (!name.IsGiven() || name.Value().Kind() != VariantKind::String) name.Expected("behavior name");
      behavior->behaviorName_ = name.String();
      behavior->SetName(behavior->behaviorName_);
      ReadVariables(top["variables"], *behavior);
      variables_ = &behavior->variables_;
      // The root is optional. A tree built from an asset without one has no tasks, and starting it
      // does nothing.
      if (top["root"].IsGiven()) behavior->root_ = ReadTask(top["root"]);
    } catch (const Reflect::FieldError& e) {
      // The task name is empty until ReadTask has run, so errors in the behavior name or the
      // variables are reported without a task.
      std::string where = task_.empty() ? "" : "task '" + task_ + "' at " + taskPath_ + ": ";
      throw BehaviorFormatError(asset_ + ": " + where + e.what());
    }
    return behavior;
  }

 private:
  static void CheckKeys(const JsonReader& entry, std::initializer_list<std::string_view> keys) {
    for (const auto& member : entry.Members()) {
      bool known = false;
      for (std::string_view k : keys) known = known || member.first == k;
      if (!known) entry.Member(member).Fail("unknown key '" + member.first + "'");
    }
  }

  static const std::string& ReadName(const JsonReader& entry, std::string_view what) {
    // The tests run in this order because the kind is asked of a given entry and the text of a
    // string. An empty name is refused like a missing one.
    if (!entry.IsGiven() || entry.Value().Kind() != VariantKind::String || entry.String().empty())
      entry.Expected(what);
    return entry.String();
  }

  void ReadVariables(const JsonReader& list, ExternalBehavior& behavior) {
    if (!list.IsGiven()) return;
    if (list.Value().Kind() != VariantKind::List) list.Expected("list of variables");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonReader entry = list[i];
      if (entry.Value().Kind() != VariantKind::Map) entry.Expected("variable");
      CheckKeys(entry, {"name", "type", "value"});
      const std::string& name = ReadName(entry["name"], "variable name");
      // Lookups by name stop at the first match, so a second variable called "speed" could not be
      // reached.
      for (const auto& v : behavior.variables_)
        if (v->Name() == name) entry["name"].Fail("a second variable is named '" + name + "'");
      Reflect::Ref<SharedVariable> variable = ReadTyped(entry);
      variable->SetName(name);
      behavior.variables_.push_back(std::move(variable));
    }
  }

  // An entry with "type" (a shared-variable class name) and "value".
  static Reflect::Ref<SharedVariable> ReadTyped(const JsonReader& entry) {
    const std::string& type = ReadName(entry["type"], "shared-variable type name");
    Reflect::Ref<SharedVariable> variable = VariableTypes::Create(type);
    if (!variable) entry["type"].Fail("unknown shared-variable type '" + type + "'");
    variable->ReadValue(entry["value"]);
    return variable;
  }

  // Reads one task and, through recursion, its subtree. The spec keeps the factory and the checked
  // settings, not a live task.
  TaskSpec ReadTask(const JsonReader& entry) {
    if (entry.Value().Kind() != VariantKind::Map) entry.Expected("task");
    TaskSpec spec;
    JsonReader type = entry["task"];
    taskPath_ = entry.Path();
    if (!type.IsGiven() || type.Value().Kind() != VariantKind::String) {
      task_.assign(1, '?');  // no class to name it by; assign() because GCC 12 warns falsely on = "?" here
      type.Expected("task class name");
    }
    spec.typeName = type.String();
    spec.name = spec.typeName;
    // Errors name the task by its class until its own name has been read. With class Wait and name
    // Pause, a bad "name" entry is reported for 'Wait' and a bad input for 'Pause'.
    task_ = spec.name;
    if (JsonReader name = entry["name"]; name.IsGiven()) spec.name = ReadName(name, "task name");
    task_ = spec.name;
    CheckKeys(entry, {"task", "name", "abort", "inputs", "children"});
    spec.make = TaskTypes::Find(spec.typeName);
    if (spec.make == nullptr) type.Fail("unknown task class '" + spec.typeName + "'");
    // A throwaway instance that tells which inputs the class has, whether it is a composite and
    // how many children it takes. It is dropped when this method returns.
    std::unique_ptr<Task> sample = spec.make();
    ReadAbort(entry["abort"], *sample, spec);
    ReadInputs(entry["inputs"], *sample, spec);
    // Children come last because each nested ReadTask overwrites task_ and taskPath_; this task's
    // own checks must be over by then.
    JsonReader children = entry["children"];
    if (children.IsGiven()) {
      if (children.Value().Kind() != VariantKind::List) children.Expected("list of tasks");
      auto* parent = dynamic_cast<ParentTask*>(sample.get());
      // An empty list is accepted even for a task that takes no children.
      if (parent == nullptr && children.Size() > 0) children.Fail("'" + spec.typeName + "' takes no children");
      if (parent != nullptr && children.Size() > parent->MaxChildren())
        children.Fail("'" + spec.typeName + "' takes at most " + std::to_string(parent->MaxChildren()) + " child");
      for (std::size_t i = 0; i < children.Size(); ++i) spec.children.push_back(ReadTask(children[i]));
    }
    return spec;
  }

  static void ReadAbort(const JsonReader& entry, const Task& sample, TaskSpec& spec) {
    if (!entry.IsGiven()) return;
    // Checked before the value, so even "None" is refused on a task that is not a composite.
    // Without the entry, the spec keeps its default.
    if (dynamic_cast<const Composite*>(&sample) == nullptr) entry.Fail("only composites abort");
    const std::string& value = ReadName(entry, "abort type");
    if (value == "None") spec.abortType = AbortType::None;
    else if (value == "Self") spec.abortType = AbortType::Self;
    else if (value == "LowerPriority") spec.abortType = AbortType::LowerPriority;
    else if (value == "Both") spec.abortType = AbortType::Both;
    else entry.Fail("abort type None, Self, LowerPriority or Both expected, got '" + value + "'");
  }

  void ReadInputs(const JsonReader& inputs, const Task& sample, TaskSpec& spec) {
    if (!inputs.IsGiven()) return;
    if (inputs.Value().Kind() != VariantKind::Map) inputs.Expected("map of inputs");
    for (const auto& member : inputs.Members()) {
      JsonReader entry = inputs.Member(member);
      const TaskPort* port = sample.FindPort(member.first);
      if (port == nullptr) entry.Fail("'" + spec.typeName + "' has no input '" + member.first + "'");
      spec.inputs.push_back(ReadInput(entry, *port));
    }
  }

  // Accepts a reference to a variable or global, a typed constant, or a bare value read as the
  // input's own type. The references are tried first, and each form ends in its own return.
  TaskSpec::Input ReadInput(const JsonReader& entry, const TaskPort& port) {
    TaskSpec::Input input;
    input.port = port.name;
    // A map without "variable", "global" or "type" is not an error here: it falls through to the
    // end and is read as a plain value, so types whose values are maps still work.
    if (entry.Value().Kind() == VariantKind::Map && (entry["variable"].IsGiven() || entry["global"].IsGiven())) {
      CheckKeys(entry, {"variable", "global"});
      if (entry["variable"].IsGiven() && entry["global"].IsGiven()) entry.Fail("a variable or a global, not both");
      input.global = entry["global"].IsGiven();
      JsonReader name = input.global ? entry["global"] : entry["variable"];
      input.variable = ReadName(name, "variable name");
      // Tree variables must exist and fit now. A global is left unchecked, since Build looks it
      // up, or creates it, when a tree is made.
      if (!input.global) {
        const SharedVariable* bound = nullptr;
        for (const auto& v : *variables_)
          if (v->Name() == input.variable) bound = v.Get();
        if (bound == nullptr) name.Fail("the behavior has no variable '" + input.variable + "'");
        if (!port.Takes(*bound))
          name.Fail("variable '" + input.variable + "' is a " + bound->GetType().Name() + ", the input takes a " +
                    port.type->Name());
      }
      return input;
    }
    if (entry.Value().Kind() == VariantKind::Map && entry["type"].IsGiven()) {
      CheckKeys(entry, {"type", "value"});
      input.constant = ReadTyped(entry);
      if (!port.Takes(*input.constant))
        entry["type"].Fail("the input takes a " + port.type->Name() + ", not a " + input.constant->GetType().Name());
      return input;
    }
    // Without a "type", the input's own type has to supply the variable; one that cannot be
    // created gives nothing to read the value into.
    if (!port.type->CanCreate()) entry.Fail("an input of any type needs its \"type\" given");
    input.constant = Reflect::Ref<SharedVariable>(static_cast<SharedVariable*>(port.type->Create()));
    input.constant->ReadValue(entry);
    return input;
  }

  // A reference, so the name must outlive the reader. Parse meets this by using the reader within
  // a single expression.
  const std::string& asset_;
  // Points into the asset being read, and is set once its variables are complete and before the
  // first task is read.
  const std::vector<Reflect::Ref<SharedVariable>>* variables_ = nullptr;
  std::string task_;
  std::string taskPath_;
};

std::unique_ptr<ExternalBehavior> ExternalBehavior::Parse(std::string_view text, const std::string& assetName) {
  return BehaviorReader(assetName).Read(text);
}

// Bound with a getter alone, so scripts can read the name but not change it.
void ExternalBehavior::Bind(Reflect::ClassBuilder<ExternalBehavior>& b) {
  b.Property("BehaviorName", &ExternalBehavior::BehaviorName);
}

}  // namespace Behavior
