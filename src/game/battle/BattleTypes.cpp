/*
 * Registers the battle data classes, the variable types of behavior trees, the behavior pool
 * component and its load events, then hands over to the task and skill registrations. Most classes
 * need the reflection registry alone, while the variable types are entered in the behavior
 * module's table as well. The BehaviorAsset slot filled here is the one the pool functions in
 * BattleTasks read.
 */
#include "game/battle/BattleTypes.h"

#include "behavior/variables/VariableTypes.h"
#include "game/battle/BaseSkillResult.h"
#include "game/battle/BattleTasks.h"
#include "game/battle/BehaviorAsset.h"
#include "game/battle/BehaviorExtension.h"
#include "game/battle/LoadBehaviorAllCompleteEventArgs.h"
#include "game/battle/LoadBehaviorCompleteEventArgs.h"
#include "game/battle/SharedBehaviorData.h"
#include "game/battle/SharedBehaviorDataList.h"
#include "game/battle/SharedEffectData.h"
#include "game/battle/SharedEntityData.h"
#include "game/battle/SharedEntityDataList.h"
#include "game/battle/SharedPropertyData.h"
#include "game/battle/ShareSkillResult.h"
#include "game/battle/ShareSkillResultList.h"
#include "game/battle/SkillTypes.h"
#include "game/battle/SharedUserData.h"
#include "game/core/ClientApp.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

constexpr const char* ns = "Game.Runtime";

// Variable types go through here so that neither of the two registrations is forgotten. The name
// goes to the registry alone; the behavior table is given just the class.
template <class T>
void addVariableType(const char* name) {
  Reflect::Registry::Register<T>(ns, name);
  Behavior::VariableTypes::Add<T>();
}

}  // namespace

void RegisterBattleTypes() {
  using Reflect::Registry;
  Registry::Register<BehaviorData>(ns, "BehaviorData");
  Registry::Register<PropertyData>(ns, "PropertyData");
  Registry::Register<EffectData>(ns, "EffectData");
  Registry::Register<UserData>(ns, "UserData");
  Registry::Register<EntityData>(ns, "EntityData");
  // The texts are the names scripts see for the values. A value added to ResultType needs a pair
  // here, or it has no name in the registry. BaseSkillResult, registered next, has a field of this
  // type.
  Registry::RegisterEnum<ResultType>(ns, "ResultType",
                                     {{"Damage", ResultType::Damage},
                                      {"Anger", ResultType::Anger},
                                      {"State", ResultType::State},
                                      {"BuffAddOrRemove", ResultType::BuffAddOrRemove},
                                      {"BuffResult", ResultType::BuffResult}});
  Registry::Register<BaseSkillResult>(ns, "BaseSkillResult");
  addVariableType<SharedBehaviorData>("SharedBehaviorData");
  addVariableType<SharedBehaviorDataList>("SharedBehaviorDataList");
  addVariableType<SharedEntityData>("SharedEntityData");
  addVariableType<SharedEntityDataList>("SharedEntityDataList");
  addVariableType<SharedEffectData>("SharedEffectData");
  addVariableType<SharedPropertyData>("SharedPropertyData");
  addVariableType<SharedUserData>("SharedUserData");
  addVariableType<ShareSkillResult>("ShareSkillResult");
  addVariableType<ShareSkillResultList>("ShareSkillResultList");
  // The nested class is registered under its short name, without BehaviorAsset in front, so
  // another "KV" in this namespace would have the same name.
  Registry::Register<BehaviorAsset::KV>(ns, "KV");
  Registry::Register<BehaviorAsset>(ns, "BehaviorAsset");
  // Ties the slot to the class, which is what makes the unchecked cast in BattleTasks valid. Slot
  // and class have to be changed together.
  ClientApp::RegisterSlot<ClientApp::Slot::BehaviorAsset, BehaviorAsset>();
  Registry::Register<BehaviorExtension>(ns, "BehaviorExtension");
  Registry::Register<LoadBehaviorCompleteEventArgs>(ns, "LoadBehaviorCompleteEventArgs");
  Registry::Register<LoadBehaviorAllCompleteEventArgs>(ns, "LoadBehaviorAllCompleteEventArgs");
  RegisterBattleTasks();
  RegisterSkillTypes();
}

}  // namespace Game::Runtime
