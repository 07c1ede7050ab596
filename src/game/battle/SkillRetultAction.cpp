/*
 * Resolves the target once when the task starts, then scans the skill results and fires at most
 * one event per update. The task finishes in a single update, with Failure only if there is no
 * target.
 */
#include "game/battle/SkillRetultAction.h"

#include "framework/entity/Entity.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

SkillRetultAction::SkillRetultAction() {
  Port("IsPalyAll", IsPalyAll);
  Port("tagertEntityID", tagertEntityID);
  Port("SkillResultList", SkillResultList);
}

void SkillRetultAction::OnStart() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  entity = entities != nullptr ? entities->GetEntity(tagertEntityID->Value) : nullptr;
}

Behavior::TaskStatus SkillRetultAction::OnUpdate() {
  Framework::Entity* target = entity.Get();
  if (target == nullptr) return Behavior::TaskStatus::Failure;
  bool hurt = false;
  // One match is enough: three damage results for the target still give one event. With IsPalyAll
  // set, pid is not compared at all.
  for (const Reflect::Ref<BaseSkillResult>& result : SkillResultList->Value)
    if (result && result->resultType == ResultType::Damage && (IsPalyAll->Value || result->pid == target->Id())) {
      hurt = true;
      break;
    }
  if (!hurt) return Behavior::TaskStatus::Success;
  if (auto* logic = dynamic_cast<EntityLogic*>(target->Logic())) logic->FireEvent("Hurt", Reflect::Variant(Reflect::VariantMap{}));
  return Behavior::TaskStatus::Success;
}

}  // namespace Game::Runtime
