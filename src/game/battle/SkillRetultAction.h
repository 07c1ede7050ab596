#pragma once
// Turns the damage results for the target entity (for any entity with
// `IsPalyAll`) into one "Hurt" event of its script-driven logic. Failure when
// the target did not exist at start.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "game/battle/ShareSkillResultList.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class SkillRetultAction : public Behavior::Action {
 public:
  SkillRetultAction();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedBool> IsPalyAll = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedInt> tagertEntityID = Behavior::SharedInt::From(0);
  Reflect::Ref<ShareSkillResultList> SkillResultList = ShareSkillResultList::From({});

 private:
  Reflect::Handle<Framework::Entity> entity;
};

}  // namespace Game::Runtime
