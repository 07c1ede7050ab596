/*
 * Measures the straight distance from the tree's object to each listed entity in one pass, keeping
 * the best id so far. Missing entities are skipped, and if none could be measured the result
 * variable is left untouched and the answer is Failure.
 */
#include "game/battle/SelectDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

SelectDistance::SelectDistance() {
  Port("TagetIDList", TagetIDList);
  Port("IsMaxOrMin", IsMaxOrMin);
  Port("returnTagetID", returnTagetID);
}

TaskStatus SelectDistance::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return TaskStatus::Failure;
  const Engine::Vector3 from = transform()->position();
  const bool farthest = IsMaxOrMin->Value;
  bool measured = false;
  int kept = -1;
  float keptDistance = 0;
  for (int id : TagetIDList->Value) {
    Framework::Entity* entity = entities->GetEntity(id);
    if (entity == nullptr || entity->gameObject() == nullptr) continue;
    float distance = Engine::Vector3Math::Distance(from, entity->transform()->position());
    // The first measured entity is taken unconditionally, so keptDistance needs no special start
    // value. Strict comparison keeps the earlier of equals: distances 5, 3, 3 select the second
    // entry.
    if (!measured || (farthest ? distance > keptDistance : distance < keptDistance)) {
      measured = true;
      kept = id;
      keptDistance = distance;
    }
  }
  if (!measured) return TaskStatus::Failure;
  returnTagetID->Value = kept;
  return TaskStatus::Success;
}

void SelectDistance::OnReset() {
  // Empties the list inside the variable, which other holders see too; the result below gets a new
  // variable instead.
  TagetIDList->Value.clear();
  returnTagetID = Behavior::SharedInt::From(-1);
}

}  // namespace Game::Runtime
