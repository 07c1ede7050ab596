/*
 * Makes the behavior layer known by name to three tables and to the resource loader. Classes and
 * the status enum go into the reflection registry, shared-variable types into both the registry
 * and VariableTypes, and task classes into TaskTypes. Last, the ".asset" ending is tied to the
 * parser of external behaviors. A new variable or task class needs its line here to be entered in
 * these tables.
 */
#include "behavior/BehaviorTypes.h"

#include "behavior/actions/CompareSharedBool.h"
#include "behavior/actions/HasReceivedEvent.h"
#include "behavior/actions/Log.h"
#include "behavior/actions/MoveTowards.h"
#include "behavior/actions/Wait.h"
#include "behavior/composites/Parallel.h"
#include "behavior/composites/RandomSelector.h"
#include "behavior/composites/Selector.h"
#include "behavior/composites/Sequence.h"
#include "behavior/decorators/Inverter.h"
#include "behavior/decorators/Repeater.h"
#include "behavior/decorators/ReturnSuccess.h"
#include "behavior/decorators/UntilFailure.h"
#include "behavior/decorators/UntilSuccess.h"
#include "behavior/tasks/TaskStatus.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "behavior/variables/GlobalVariables.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedGameObjectList.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedObject.h"
#include "behavior/variables/SharedString.h"
#include "behavior/variables/SharedStringList.h"
#include "behavior/variables/SharedVector3.h"
#include "behavior/variables/VariableTypes.h"
#include "engine/resources/Resources.h"
#include "reflect/Registry.h"

namespace Behavior {
namespace {

// Keeps the two registrations of a variable type together. With Registry::Register alone, the type
// would be missing from VariableTypes.
template <class T>
void addVariableType(const char* name) {
  Reflect::Registry::Register<T>("Behavior", name);
  VariableTypes::Add<T>();
}

}  // namespace

void RegisterTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Behavior";
  Registry::RegisterEnum<TaskStatus>(ns, "TaskStatus",
                                     {{"Inactive", TaskStatus::Inactive},
                                      {"Failure", TaskStatus::Failure},
                                      {"Success", TaskStatus::Success},
                                      {"Running", TaskStatus::Running}});
  // Registered directly and not through addVariableType, so it is known to reflection but is not
  // entered in VariableTypes as the ten concrete types below are.
  Registry::Register<SharedVariable>(ns, "SharedVariable");
  addVariableType<SharedInt>("SharedInt");
  addVariableType<SharedFloat>("SharedFloat");
  addVariableType<SharedBool>("SharedBool");
  addVariableType<SharedString>("SharedString");
  addVariableType<SharedVector3>("SharedVector3");
  addVariableType<SharedGameObject>("SharedGameObject");
  addVariableType<SharedGameObjectList>("SharedGameObjectList");
  addVariableType<SharedIntList>("SharedIntList");
  addVariableType<SharedStringList>("SharedStringList");
  addVariableType<SharedObject>("SharedObject");
  // These four classes are neither variables nor tasks, so the registry is the only table they
  // enter.
  Registry::Register<GlobalVariables>(ns, "GlobalVariables");
  Registry::Register<ExternalBehavior>(ns, "ExternalBehavior");
  Registry::Register<BehaviorTree>(ns, "BehaviorTree");
  Registry::Register<BehaviorManager>(ns, "BehaviorManager");

  // Task classes are entered under a bare name, without the "Behavior" namespace that the registry
  // calls above pass. Each string equals its class name, and renaming one changes the key that the
  // task is entered under.
  TaskTypes::Add<Sequence>("Sequence");
  TaskTypes::Add<Selector>("Selector");
  TaskTypes::Add<Parallel>("Parallel");
  TaskTypes::Add<RandomSelector>("RandomSelector");
  TaskTypes::Add<Inverter>("Inverter");
  TaskTypes::Add<Repeater>("Repeater");
  TaskTypes::Add<UntilSuccess>("UntilSuccess");
  TaskTypes::Add<UntilFailure>("UntilFailure");
  TaskTypes::Add<ReturnSuccess>("ReturnSuccess");
  TaskTypes::Add<Wait>("Wait");
  TaskTypes::Add<Log>("Log");
  TaskTypes::Add<MoveTowards>("MoveTowards");
  TaskTypes::Add<CompareSharedBool>("CompareSharedBool");
  TaskTypes::Add<HasReceivedEvent>("HasReceivedEvent");

  // The unary plus turns the lambda into a plain function pointer, which works only while it
  // captures nothing. The spelled-out return type makes the result of Parse convert to a pointer
  // to the Object base.
  Engine::Resources::AddAssetKind(".asset", +[](std::string_view text, const std::string& name)
                                                -> std::unique_ptr<Engine::Object> {
    return ExternalBehavior::Parse(text, name);
  });
}

}  // namespace Behavior
