#pragma once
// What scripts do with trees: feed data into their shared variables (each set
// puts a new variable under the name), read it back, set global variables,
// exchange tree events and pause every tree. Scripts call these as
// BehaviorExtension operations or as operations of the tree.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/BaseSkillResult.h"
#include "game/battle/BehaviorData.h"
#include "game/battle/EntityData.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"

namespace Engine {
class GameObject;
}
namespace Reflect {
class Callable;
class Variant;
}  // namespace Reflect
namespace Behavior {
class BehaviorManager;
class BehaviorTree;
class GlobalVariables;
}  // namespace Behavior

namespace Game::Runtime {

class BehaviorExtension {
 public:
  using Tree = Behavior::BehaviorTree;

  static void SetVariableGameObject(Tree* tree, const std::string& key, Engine::GameObject* object);
  static void SetVariableGameObjectList(Tree* tree, const std::string& key, const std::vector<Engine::GameObject*>& objects);
  static void SetVariableEntityData(Tree* tree, const std::string& key, Reflect::Ref<EntityData> data);
  static void SetVariableEntityDataList(Tree* tree, const std::string& key, const std::vector<Reflect::Ref<EntityData>>& data);
  static void SetVariableString(Tree* tree, const std::string& key, const std::string& text);
  static void SetVariableStringList(Tree* tree, const std::string& key, const std::vector<std::string>& texts);
  static void SetVariableInt(Tree* tree, const std::string& key, int value);
  static void SetVariableIntList(Tree* tree, const std::string& key, const std::vector<int>& values);
  static void SetVariableFloat(Tree* tree, const std::string& key, float value);
  static void SetVariableBool(Tree* tree, const std::string& key, bool value);
  static void SetVariableVector3(Tree* tree, const std::string& key, const Engine::Vector3& value);
  // A new UserData with id 100 holding `value`.
  static void SetVariableUserData(Tree* tree, const std::string& key, const std::any& value);
  static void SetVariableBehaviorData(Tree* tree, const std::string& key, Reflect::Ref<BehaviorData> data);
  static void SetVariableBehaviorDataList(Tree* tree, const std::string& key,
                                          const std::vector<Reflect::Ref<BehaviorData>>& data);
  static void SetVariableSkillResultList(Tree* tree, const std::string& key,
                                         const std::vector<Reflect::Ref<BaseSkillResult>>& results);

  // The value of the tree's variable; an error for a missing variable or one of another type.
  static int GetVariableInt(Tree* tree, const std::string& key);
  static bool GetVariableBool(Tree* tree, const std::string& key);
  static Engine::Vector3 GetVariableVector3(Tree* tree, const std::string& key);

  // Write into the global variable (made when there is none yet).
  static void SetVariableInt(Behavior::GlobalVariables* global, const std::string& key, int value);
  static void SetVariableIntList(Behavior::GlobalVariables* global, const std::string& key, const std::vector<int>& values);
  static void SetVariableFloat(Behavior::GlobalVariables* global, const std::string& key, float value);

  static void RegisterOnEvent(Tree* tree, const std::string& name, std::shared_ptr<Reflect::Callable> handler);
  static void RegisterOnEventTwo(Tree* tree, const std::string& name, std::shared_ptr<Reflect::Callable> handler);
  static void UnRegisterOnEvent(Tree* tree, const std::string& name, std::shared_ptr<Reflect::Callable> handler);
  static void SendObjectEvent(Tree* tree, const std::string& name, const Reflect::Variant& argument);

  // Copies into each variable of `tree` the value of `other`'s variable of the same name.
  static void MergeVariables(Tree* tree, Tree* other);
  static void PauseBehaviorAllTrees(Behavior::BehaviorManager* manager, bool IsPause);

  static void Bind(Reflect::ClassBuilder<BehaviorExtension>& b);
};

}  // namespace Game::Runtime
