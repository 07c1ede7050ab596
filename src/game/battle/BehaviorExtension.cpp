/*
 * Lets scripts drive behavior trees through static operations whose first argument is the object
 * acted on. Tree setters wrap the value in a new shared variable and hand it to the tree under the
 * key, while setters for global variables go through setGlobal, which writes into an existing
 * variable when there is one. Getters go through typedVariable, so a missing key and a wrong type
 * each end in an exception of their own. Bind registers each operation twice, as a static one of
 * BehaviorExtension and as an extension of its first argument's type.
 */
#include "game/battle/BehaviorExtension.h"

#include <stdexcept>

#include "behavior/tree/BehaviorManager.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/GlobalVariables.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedGameObjectList.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedString.h"
#include "behavior/variables/SharedStringList.h"
#include "behavior/variables/SharedVector3.h"
#include "engine/core/GameObject.h"
#include "game/battle/SharedBehaviorData.h"
#include "game/battle/SharedBehaviorDataList.h"
#include "game/battle/SharedEntityData.h"
#include "game/battle/SharedEntityDataList.h"
#include "game/battle/ShareSkillResultList.h"
#include "game/battle/SharedUserData.h"
#include "game/battle/UserData.h"
#include "reflect/Callable.h"

namespace Game::Runtime {
namespace {

using Behavior::BehaviorTree;

// Turns a null tree into an exception before it is dereferenced. The operations that take a tree
// get it through here, so a script that passes none receives an error with a readable text.
BehaviorTree& treeOf(BehaviorTree* tree) {
  if (tree == nullptr) throw std::invalid_argument("the behavior tree is none");
  return *tree;
}

// Looks the key up only after treeOf has checked the tree, which is why the error text can use
// tree directly. The result refers to the tree's own variable and is never null.
Behavior::SharedVariable& variableOf(BehaviorTree* tree, const std::string& key) {
  Behavior::SharedVariable* variable = treeOf(tree).GetVariable(key);
  if (variable == nullptr)
    throw std::out_of_range("behavior '" + tree->BehaviorName() + "' has no variable '" + key + "'");
  return *variable;
}

// Finds the variable and requires it to be a V, without converting. If the key hp holds a
// SharedFloat of 5, GetVariableInt throws invalid_argument naming both types rather than returning
// 5. An absent key has already thrown out_of_range in variableOf.
template <class V>
V& typedVariable(BehaviorTree* tree, const std::string& key) {
  Behavior::SharedVariable& variable = variableOf(tree, key);
  auto* typed = dynamic_cast<V*>(&variable);
  if (typed == nullptr)
    throw std::invalid_argument("variable '" + key + "' of behavior '" + tree->BehaviorName() + "' is a " +
                                variable.GetType().Name() + ", not a " + V::StaticType().Name());
  return *typed;
}

// Keeps an existing global variable object and changes only its value, so whoever holds that
// object sees the change. V decides the variable's type only when it is made here.
template <class V>
void setGlobal(Behavior::GlobalVariables* global, const std::string& key, typename V::ValueTypeOf value) {
  if (global == nullptr) throw std::invalid_argument("the global variables are none");
  if (auto* existing = global->GetVariable(key)) {
    // Only the base SharedVariable is known at this point, so the value goes in through the
    // untyped SetValue and not through a typed member.
    existing->SetValue(Reflect::Convert<typename V::ValueTypeOf>::To(value));
    return;
  }
  auto made = V::From(std::move(value));
  // SetVariable gets no key of its own here, unlike the tree's, so the variable must carry its
  // name before it is added.
  made->SetName(key);
  global->SetVariable(made);
}

}  // namespace

void BehaviorExtension::SetVariableGameObject(Tree* tree, const std::string& key, Engine::GameObject* object) {
  treeOf(tree).SetVariable(key, Behavior::SharedGameObject::From(object));
}

void BehaviorExtension::SetVariableGameObjectList(Tree* tree, const std::string& key,
                                                  const std::vector<Engine::GameObject*>& objects) {
  // Raw pointers become handles, one for each and in the same order, so a null in the input keeps
  // its place in the list.
  std::vector<Reflect::Handle<Engine::GameObject>> list(objects.begin(), objects.end());
  treeOf(tree).SetVariable(key, Behavior::SharedGameObjectList::From(std::move(list)));
}

// Moves the reference on; the EntityData itself is not cloned here, so other holders of a
// reference still refer to the same record.
void BehaviorExtension::SetVariableEntityData(Tree* tree, const std::string& key, Reflect::Ref<EntityData> data) {
  treeOf(tree).SetVariable(key, SharedEntityData::From(std::move(data)));
}

// The list is passed on whole, so an empty one still sets the variable and does not leave the
// earlier value standing.
void BehaviorExtension::SetVariableEntityDataList(Tree* tree, const std::string& key,
                                                  const std::vector<Reflect::Ref<EntityData>>& data) {
  treeOf(tree).SetVariable(key, SharedEntityDataList::From(data));
}

void BehaviorExtension::SetVariableString(Tree* tree, const std::string& key, const std::string& text) {
  treeOf(tree).SetVariable(key, Behavior::SharedString::From(text));
}

void BehaviorExtension::SetVariableStringList(Tree* tree, const std::string& key, const std::vector<std::string>& texts) {
  treeOf(tree).SetVariable(key, Behavior::SharedStringList::From(texts));
}

void BehaviorExtension::SetVariableInt(Tree* tree, const std::string& key, int value) {
  treeOf(tree).SetVariable(key, Behavior::SharedInt::From(value));
}

void BehaviorExtension::SetVariableIntList(Tree* tree, const std::string& key, const std::vector<int>& values) {
  treeOf(tree).SetVariable(key, Behavior::SharedIntList::From(values));
}

void BehaviorExtension::SetVariableFloat(Tree* tree, const std::string& key, float value) {
  treeOf(tree).SetVariable(key, Behavior::SharedFloat::From(value));
}

void BehaviorExtension::SetVariableBool(Tree* tree, const std::string& key, bool value) {
  treeOf(tree).SetVariable(key, Behavior::SharedBool::From(value));
}

void BehaviorExtension::SetVariableVector3(Tree* tree, const std::string& key, const Engine::Vector3& value) {
  treeOf(tree).SetVariable(key, Behavior::SharedVector3::From(value));
}

// Each call makes its own record, so two keys set from the same value do not share one UserData.
// The any is copied into it, but a pointer or reference inside still leads to the same object.
void BehaviorExtension::SetVariableUserData(Tree* tree, const std::string& key, const std::any& value) {
  auto data = Reflect::MakeRef<UserData>();
  data->id = 100;
  data->value = value;
  treeOf(tree).SetVariable(key, SharedUserData::From(std::move(data)));
}

void BehaviorExtension::SetVariableBehaviorData(Tree* tree, const std::string& key, Reflect::Ref<BehaviorData> data) {
  treeOf(tree).SetVariable(key, SharedBehaviorData::From(std::move(data)));
}

void BehaviorExtension::SetVariableBehaviorDataList(Tree* tree, const std::string& key,
                                                    const std::vector<Reflect::Ref<BehaviorData>>& data) {
  treeOf(tree).SetVariable(key, SharedBehaviorDataList::From(data));
}

void BehaviorExtension::SetVariableSkillResultList(Tree* tree, const std::string& key,
                                                   const std::vector<Reflect::Ref<BaseSkillResult>>& results) {
  treeOf(tree).SetVariable(key, ShareSkillResultList::From(results));
}

// Accepts only a SharedInt. There is no fallback such as 0 for a missing key, so a caller that is
// unsure must be ready for the exception.
int BehaviorExtension::GetVariableInt(Tree* tree, const std::string& key) {
  return typedVariable<Behavior::SharedInt>(tree, key).Value;
}

bool BehaviorExtension::GetVariableBool(Tree* tree, const std::string& key) {
  return typedVariable<Behavior::SharedBool>(tree, key).Value;
}

// The vector comes back by value, so changing the result leaves the tree as it was;
// SetVariableVector3 is needed to write it back.
Engine::Vector3 BehaviorExtension::GetVariableVector3(Tree* tree, const std::string& key) {
  return typedVariable<Behavior::SharedVector3>(tree, key).Value;
}

// Overload chosen by the type of the first argument. If a new key is set to 3 and then to 4, the
// first call makes a SharedInt with 3 and the second writes 4 into that same variable.
void BehaviorExtension::SetVariableInt(Behavior::GlobalVariables* global, const std::string& key, int value) {
  setGlobal<Behavior::SharedInt>(global, key, value);
}

void BehaviorExtension::SetVariableIntList(Behavior::GlobalVariables* global, const std::string& key,
                                           const std::vector<int>& values) {
  setGlobal<Behavior::SharedIntList>(global, key, values);
}

void BehaviorExtension::SetVariableFloat(Behavior::GlobalVariables* global, const std::string& key, float value) {
  setGlobal<Behavior::SharedFloat>(global, key, value);
}

// Registers with the number 1, the same one UnRegisterOnEvent passes; RegisterOnEventTwo differs
// only in passing 2.
void BehaviorExtension::RegisterOnEvent(Tree* tree, const std::string& name, std::shared_ptr<Reflect::Callable> handler) {
  treeOf(tree).RegisterScriptEvent(name, 1, std::move(handler));
}

void BehaviorExtension::RegisterOnEventTwo(Tree* tree, const std::string& name,
                                           std::shared_ptr<Reflect::Callable> handler) {
  treeOf(tree).RegisterScriptEvent(name, 2, std::move(handler));
}

void BehaviorExtension::UnRegisterOnEvent(Tree* tree, const std::string& name,
                                          std::shared_ptr<Reflect::Callable> handler) {
  treeOf(tree).UnregisterScriptEvent(name, 1, handler);
}

void BehaviorExtension::SendObjectEvent(Tree* tree, const std::string& name, const Reflect::Variant& argument) {
  treeOf(tree).SendEvent(name, argument);
}

// Goes through the variables of other and writes those whose names tree also has; no variable is
// added. If tree has a=1 and b=2 and other has b=7 and c=9, tree ends with a=1 and b=7 and gets no
// c.
void BehaviorExtension::MergeVariables(Tree* tree, Tree* other) {
  BehaviorTree& into = treeOf(tree);
  // A null other throws here before the first write, so tree is left unchanged. The value is set
  // on the existing variable, which stays the same object.
  for (const auto& variable : treeOf(other).GetAllVariables())
    if (Behavior::SharedVariable* same = into.GetVariable(variable->Name())) same->SetValue(variable->GetValue());
}

// Passing false calls EnableBehavior on each tree the manager lists, not just on those that an
// earlier call with true had paused.
void BehaviorExtension::PauseBehaviorAllTrees(Behavior::BehaviorManager* manager, bool IsPause) {
  if (manager == nullptr) throw std::invalid_argument("the behavior manager is none");
  for (BehaviorTree* tree : manager->BehaviorTrees()) {
    // The argument true sets this apart from the plain DisableBehavior() that BehaviorAsset uses
    // when a tree goes back to its pool.
    if (IsPause) tree->DisableBehavior(true);
    else tree->EnableBehavior();
  }
}

namespace {

// Each operation is one of BehaviorExtension and one of the object it takes first.
template <class Target, class R, class First, class... A>
void bindBoth(Reflect::ClassBuilder<BehaviorExtension>& b, const char* name, R (*fn)(First, A...), Reflect::Args all,
              Reflect::Args rest) {
  // The two name lists differ by the first parameter: the static form names it, while for the
  // extension it is the object the call is made on. SetVariableInt thus has tree, key and value in
  // one and key and value in the other. Target cannot be deduced from the arguments, so callers
  // spell it out, and it must be the type that First points to.
  b.StaticMethod(name, fn, all).template Extension<Target>(name, fn, rest);
}

}  // namespace

// The argument names must follow the order of the C++ parameters, and rest must be all without its
// first name. A new operation on a tree needs its entry here to be reachable from scripts in both
// forms.
void BehaviorExtension::Bind(Reflect::ClassBuilder<BehaviorExtension>& b) {
  using T = BehaviorTree;
  using G = Behavior::GlobalVariables;
  bindBoth<T>(b, "SetVariableGameObject", &SetVariableGameObject, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableGameObjectList", &SetVariableGameObjectList, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableEntityData", &SetVariableEntityData, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableEntityDataList", &SetVariableEntityDataList, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableString", &SetVariableString, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableStringList", &SetVariableStringList, {"tree", "key", "value"}, {"key", "value"});
  // The cast picks the tree overload, since SetVariableInt also exists for global variables and
  // its bare address would be ambiguous. SetVariableIntList and SetVariableFloat need the same.
  bindBoth<T>(b, "SetVariableInt", static_cast<void (*)(T*, const std::string&, int)>(&SetVariableInt), {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableIntList",
              static_cast<void (*)(T*, const std::string&, const std::vector<int>&)>(&SetVariableIntList),
              {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableFloat", static_cast<void (*)(T*, const std::string&, float)>(&SetVariableFloat),
              {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableBool", &SetVariableBool, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableVector3", &SetVariableVector3, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableUserData", &SetVariableUserData, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableBehaviorData", &SetVariableBehaviorData, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableBehaviorDataList", &SetVariableBehaviorDataList, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "SetVariableSkillResultList", &SetVariableSkillResultList, {"tree", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "GetVariableInt", &GetVariableInt, {"tree", "key"}, {"key"});
  bindBoth<T>(b, "GetVariableBool", &GetVariableBool, {"tree", "key"}, {"key"});
  bindBoth<T>(b, "GetVariableVector3", &GetVariableVector3, {"tree", "key"}, {"key"});
  // The global overloads go in under the same names as the tree ones; only the type of the first
  // argument tells them apart.
  bindBoth<G>(b, "SetVariableInt", static_cast<void (*)(G*, const std::string&, int)>(&SetVariableInt), {"global", "key", "value"}, {"key", "value"});
  bindBoth<G>(b, "SetVariableIntList",
              static_cast<void (*)(G*, const std::string&, const std::vector<int>&)>(&SetVariableIntList),
              {"global", "key", "value"}, {"key", "value"});
  bindBoth<G>(b, "SetVariableFloat", static_cast<void (*)(G*, const std::string&, float)>(&SetVariableFloat),
              {"global", "key", "value"}, {"key", "value"});
  bindBoth<T>(b, "RegisterOnEvent", &RegisterOnEvent, {"tree", "name", "handler"}, {"name", "handler"});
  bindBoth<T>(b, "RegisterOnEventTwo", &RegisterOnEventTwo, {"tree", "name", "handler"}, {"name", "handler"});
  bindBoth<T>(b, "UnRegisterOnEvent", &UnRegisterOnEvent, {"tree", "name", "handler"}, {"name", "handler"});
  bindBoth<T>(b, "SendObjectEvent", &SendObjectEvent, {"tree", "name", "argument"}, {"name", "argument"});
  // The object the extension is called on is the one written to, and other is only read.
  bindBoth<T>(b, "MergeVariables", &MergeVariables, {"tree", "other"}, {"other"});
  bindBoth<Behavior::BehaviorManager>(b, "PauseBehaviorAllTrees", &PauseBehaviorAllTrees, {"manager", "IsPause"}, {"IsPause"});
}

}  // namespace Game::Runtime
