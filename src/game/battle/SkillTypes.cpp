/*
 * Makes the skill classes known by name to three tables: the reflection registry, the behavior
 * variable types and the behavior task types. It has to run before anything looks these names up.
 */
#include "game/battle/SkillTypes.h"

#include "behavior/tasks/TaskTypes.h"
#include "behavior/variables/VariableTypes.h"
#include "game/battle/AngerSkillResult.h"
#include "game/battle/BuffAddOrRemoveSkillResult.h"
#include "game/battle/BuffInfoSkillResult.h"
#include "game/battle/CreateEntity.h"
#include "game/battle/DamageSkillResult.h"
#include "game/battle/GetEntityID.h"
#include "game/battle/HideEntity.h"
#include "game/battle/Launcher.h"
#include "game/battle/PlayColor.h"
#include "game/battle/PlayFannedEffect.h"
#include "game/battle/PlayFollowEffect.h"
#include "game/battle/PlaySkillResult.h"
#include "game/battle/PlayTargetEffect.h"
#include "game/battle/SharedNamedVariableList.h"
#include "game/battle/SkillRetultAction.h"
#include "game/battle/StateSkillResult.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterSkillTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  // The results are data carried in lists, not tasks, so they go only into the registry.
  Registry::Register<DamageSkillResult>(ns, "DamageSkillResult");
  Registry::Register<AngerSkillResult>(ns, "AngerSkillResult");
  Registry::Register<StateSkillResult>(ns, "StateSkillResult");
  Registry::Register<BuffAddOrRemoveSkillResult>(ns, "BuffAddOrRemoveSkillResult");
  Registry::Register<BuffInfoSkillResult>(ns, "BuffInfoSkillResult");
  Registry::Register<SharedNamedVariableList>(ns, "SharedNamedVariableList");
  // The list needs this second entry too, because variables in assets are created through
  // VariableTypes by type name, as SharedNamedVariableList::ReadValue does.
  Behavior::VariableTypes::Add<SharedNamedVariableList>();

  using Behavior::TaskTypes;
  // Tasks are found by these strings, so changing one breaks the assets that use it.
  TaskTypes::Add<Launcher>("Launcher");
  TaskTypes::Add<SkillRetultAction>("SkillRetultAction");
  TaskTypes::Add<PlaySkillResult>("PlaySkillResult");
  TaskTypes::Add<CreateEntity>("CreateEntity");
  TaskTypes::Add<HideEntity>("HideEntity");
  TaskTypes::Add<GetEntityID>("GetEntityID");
  TaskTypes::Add<PlayFannedEffect>("PlayFannedEffect");
  TaskTypes::Add<PlayFollowEffect>("PlayFollowEffect");
  TaskTypes::Add<PlayTargetEffect>("PlayTargetEffect");
  TaskTypes::Add<PlayColor>("PlayColor");
}

}  // namespace Game::Runtime
