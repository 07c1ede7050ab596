/*
 * Registers the battle tasks for behavior trees and the scene components used with them, and
 * connects the entity logic to the pool of behavior trees. The tasks go to the behavior task table
 * and the components to the reflection registry. The pool functions look up the BehaviorAsset
 * component at each call, so registration can run before that component exists.
 */
#include "game/battle/BattleTasks.h"

#include "behavior/tasks/TaskTypes.h"
#include "game/battle/BehaviorAsset.h"
#include "game/battle/BoxRangeCheck.h"
#include "game/battle/CanHearEntity.h"
#include "game/battle/CanHearEntitys.h"
#include "game/battle/CanSeeEntity.h"
#include "game/battle/CanSeeEntitys.h"
#include "game/battle/CheckDistance.h"
#include "game/battle/CheckDistancePos.h"
#include "game/battle/CheckValidEntity.h"
#include "game/battle/CheckValidEntitys.h"
#include "game/battle/CheckValidRound.h"
#include "game/battle/Delay.h"
#include "game/battle/LookTarget.h"
#include "game/battle/Round.h"
#include "game/battle/Seek.h"
#include "game/battle/SelectBehavior.h"
#include "game/battle/SelectBehaviorGroup.h"
#include "game/battle/SelectDistance.h"
#include "game/battle/SelectIntListValue.h"
#include "game/battle/SendEvent.h"
#include "game/battle/TriggerPoint.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityLogic.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

// The cast is unchecked: it relies on RegisterBattleTypes having tied this slot to the
// BehaviorAsset class. An empty slot gives null, which both callers test for.
BehaviorAsset* pool() { return static_cast<BehaviorAsset*>(ClientApp::Component(ClientApp::Slot::BehaviorAsset)); }

Engine::GameObject* takeTree(const std::string& assetName) {
  BehaviorAsset* assets = pool();
  return assets != nullptr ? assets->GetAsset(assetName) : nullptr;
}

// Gives a tree back under the asset name it was taken by. With no pool component the call does
// nothing and the object is left as it is.
void returnTree(const std::string& assetName, Engine::GameObject* item) {
  if (BehaviorAsset* assets = pool()) assets->returnPoolItem(assetName, item);
}

}  // namespace

void RegisterBattleTasks() {
  using Behavior::TaskTypes;
  // Behavior assets refer to a task by the text given here, so changing one would break the assets
  // that use it, even if the C++ class keeps its name.
  TaskTypes::Add<Round>("Round");
  TaskTypes::Add<CheckValidRound>("CheckValidRound");
  TaskTypes::Add<SelectBehavior>("SelectBehavior");
  TaskTypes::Add<SelectBehaviorGroup>("SelectBehaviorGroup");
  TaskTypes::Add<SelectIntListValue>("SelectIntListValue");
  TaskTypes::Add<SelectDistance>("SelectDistance");
  TaskTypes::Add<SendEvent>("SendEvent");
  TaskTypes::Add<CheckDistance>("CheckDistance");
  TaskTypes::Add<CheckDistancePos>("CheckDistancePos");
  TaskTypes::Add<CheckValidEntity>("CheckValidEntity");
  TaskTypes::Add<CheckValidEntitys>("CheckValidEntitys");
  TaskTypes::Add<CanSeeEntity>("CanSeeEntity");
  TaskTypes::Add<CanSeeEntitys>("CanSeeEntitys");
  TaskTypes::Add<CanHearEntity>("CanHearEntity");
  TaskTypes::Add<CanHearEntitys>("CanHearEntitys");
  TaskTypes::Add<LookTarget>("LookTarget");
  TaskTypes::Add<Seek>("Seek");
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<BoxRangeCheck>(ns, "BoxRangeCheck");
  Reflect::Registry::Register<TriggerPoint>(ns, "TriggerPoint");
  Reflect::Registry::Register<Delay>(ns, "Delay");
  // The order in the braces matters: the function that takes a tree comes first, then the one that
  // returns it.
  EntityLogic::SetBehaviorPool({&takeTree, &returnTree});
}

}  // namespace Game::Runtime
