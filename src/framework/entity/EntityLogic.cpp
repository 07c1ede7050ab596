/*
 * Default steps of an entity's life: show and hide switch the object and the available flag
 * together, attaching and detaching move the transform, and the remaining hooks do nothing.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Framework {

void EntityLogic::OnInit(const std::any&) {}

void EntityLogic::OnShow(const std::any&) {
  // Set before activation, and cleared after deactivation in OnHide, so code that runs during
  // either switch still sees Available as true.
  available_ = true;
  gameObject()->SetActive(true);
}

void EntityLogic::OnHide(bool, const std::any&) {
  gameObject()->SetActive(false);
  available_ = false;
}

void EntityLogic::OnAttached(EntityLogic*, Engine::Transform*, const std::any&) {}

void EntityLogic::OnDetached(EntityLogic*, const std::any&) {}

void EntityLogic::OnAttachTo(EntityLogic*, Engine::Transform* parentTransform, const std::any&) {
  transform()->SetParent(parentTransform);
}

// Passes a null parent when the original one has been destroyed.
void EntityLogic::OnDetachFrom(EntityLogic*, const std::any&) { transform()->SetParent(OriginalTransform()); }

void EntityLogic::OnUpdate(float, float) {}

void EntityLogic::Bind(Reflect::ClassBuilder<EntityLogic>& b) {
  using Self = EntityLogic;
  b.Property("Entity", &Self::GetEntity).Property("Available", &Self::Available);
}

}  // namespace Framework
