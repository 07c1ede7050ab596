/*
 * Holds the data of one entity instance and passes its life steps on to the logic component.
 * OnInit must come first, as it chooses or creates the logic; while there is none, the other steps
 * do nothing.
 */
#include "framework/entity/Entity.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "framework/entity/EntityGroup.h"

namespace Framework {

void Entity::OnInit(int entityId, const std::string& assetName, EntityGroup* group, bool isNewInstance,
                    const Reflect::TypeInfo& logicType, const std::any& userData) {
  // Checked before a field changes, so a refused type leaves the entity as it was. It also makes
  // the static_cast after AddComponent valid.
  if (!logicType.IsA(EntityLogic::StaticType()))
    throw std::invalid_argument("Entity logic type '" + logicType.FullName() + "' is not an entity logic.");
  id_ = entityId;
  group_ = group;
  if (assetName_ != assetName) assetName_ = assetName;
  EntityLogic* logic = logic_.Get();
  // A pooled instance shown again with the same logic type keeps its logic, and the logic's own
  // OnInit is not run a second time.
  if (!isNewInstance && logic != nullptr && &logic->GetType() == &logicType) return;
  // The types must be identical: a logic derived from the asked type is replaced too.
  if (logic != nullptr && &logic->GetType() != &logicType) {
    // Destroyed at once, so that the component lookup below does not meet the old logic.
    Engine::Object::DestroyImmediate(logic);
    logic = nullptr;
  }
  // A template may carry its logic already.
  if (logic == nullptr) logic = dynamic_cast<EntityLogic*>(gameObject()->GetComponent(logicType));
  if (logic == nullptr) logic = static_cast<EntityLogic*>(gameObject()->AddComponent(logicType));
  logic_ = logic;
  // The links are set before the logic's OnInit, which can therefore use them.
  logic->entity_ = this;
  logic->originalTransform_ = transform()->parent();
  logic->OnInit(userData);
}

void Entity::OnShow(const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnShow(userData);
}

void Entity::OnHide(bool isShutdown, const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnHide(isShutdown, userData);
}

void Entity::OnAttached(Entity* childEntity, Engine::Transform* parentTransform, const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnAttached(childEntity->Logic(), parentTransform, userData);
}

void Entity::OnDetached(Entity* childEntity, const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnDetached(childEntity->Logic(), userData);
}

void Entity::OnAttachTo(Entity* parentEntity, Engine::Transform* parentTransform, const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnAttachTo(parentEntity->Logic(), parentTransform, userData);
}

void Entity::OnDetachFrom(Entity* parentEntity, const std::any& userData) {
  if (EntityLogic* logic = Logic()) logic->OnDetachFrom(parentEntity->Logic(), userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  if (EntityLogic* logic = Logic()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
}

void Entity::Bind(Reflect::ClassBuilder<Entity>& b) {
  using Self = Entity;
  b.Property("Id", &Self::Id)
      .Property("EntityAssetName", &Self::EntityAssetName)
      .Property("EntityGroup", &Self::GetEntityGroup)
      .Property("Logic", &Self::Logic);
}

}  // namespace Framework
