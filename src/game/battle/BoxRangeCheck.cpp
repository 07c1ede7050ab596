/*
 * Keeps a list of entity ids up to date from the trigger callbacks of this object's volume.
 */
#include "game/battle/BoxRangeCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/entity/Entity.h"
#include "game/entity/EntityLogic.h"

namespace Game::Runtime {
namespace {

// The id of the scripted entity on the collider's object, or none.
std::optional<int> entityOf(const Engine::Collider* collider) {
  // Only the collider's own object is searched for the logic, not its parents. A null collider, an
  // object without the logic and a logic without an entity all give none.
  const EntityLogic* logic = collider != nullptr ? collider->gameObject()->GetComponent<EntityLogic>() : nullptr;
  if (logic == nullptr || logic->GetEntity() == nullptr) return std::nullopt;
  return logic->GetEntity()->Id();
}

}  // namespace

void BoxRangeCheck::OnTriggerEnter(Engine::Collider* other) {
  std::optional<int> id = entityOf(other);
  // The search keeps an id from being listed twice when a further collider with the same id
  // enters.
  if (id && std::find(enterEntityList.begin(), enterEntityList.end(), *id) == enterEntityList.end())
    enterEntityList.push_back(*id);
}

void BoxRangeCheck::OnTriggerExit(Engine::Collider* other) {
  std::optional<int> id = entityOf(other);
  // Erasing an id that is not listed does nothing.
  if (id) std::erase(enterEntityList, *id);
}

void BoxRangeCheck::Bind(Reflect::ClassBuilder<BoxRangeCheck>& b) {
  b.Field("enterEntityList", &BoxRangeCheck::enterEntityList).Method("GetEnterEntityList", &BoxRangeCheck::GetEnterEntityList);
}

}  // namespace Game::Runtime
