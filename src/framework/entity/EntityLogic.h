#pragma once
// The logic of an entity: a component on the entity's object that the entity
// component calls at each step of the entity's life. Init runs once per
// instance (and again when a reused instance is shown with another logic
// type); show and hide then alternate for as long as the instance lives,
// parked in its group's pool between a hide and the next show. While shown:
// attach and detach on either side, and one update per frame. The program's
// entity logic derives from this class; each override calls the base first,
// which does the framework's own handling (show activates the object, hide
// deactivates it, attach-to re-parents it under the parent's transform,
// detach-from puts it back under the parent it had at init).
#include <any>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace Framework {

class Entity;

class EntityLogic : public Engine::MonoBehaviour {
  REFLECT_CLASS(EntityLogic, Engine::MonoBehaviour)

 public:
  Entity* GetEntity() const { return entity_; }
  // Shown and not hidden since.
  bool Available() const { return available_; }
  // The parent the object had when the logic was initialised.
  Engine::Transform* OriginalTransform() const { return originalTransform_.Get(); }

  virtual void OnInit(const std::any& userData);
  virtual void OnShow(const std::any& userData);
  virtual void OnHide(bool isShutdown, const std::any& userData);
  virtual void OnAttached(EntityLogic* childEntity, Engine::Transform* parentTransform, const std::any& userData);
  virtual void OnDetached(EntityLogic* childEntity, const std::any& userData);
  virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform, const std::any& userData);
  virtual void OnDetachFrom(EntityLogic* parentEntity, const std::any& userData);
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);

  static void Bind(Reflect::ClassBuilder<EntityLogic>& b);

 private:
  friend class Entity;
  Entity* entity_ = nullptr;
  Reflect::Handle<Engine::Transform> originalTransform_;
  bool available_ = false;
};

}  // namespace Framework
