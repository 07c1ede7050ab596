#pragma once
// Something attached to a game object, which owns it. A component made by
// `new` (or by its type's factory) is inert until GameObject::AddComponent
// attaches it.
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
  REFLECT_CLASS(Component, Object)
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  static void Bind(Reflect::ClassBuilder<Component>& b);

 protected:
  friend class GameObject;

  // Called once the component is attached and its game object is set.
  virtual void Attached() {}
  // The game object became active or inactive in the hierarchy.
  virtual void HierarchyActivationChanged() {}
  // End-of-life callbacks, before the component is deleted.
  virtual void Destroying() {}

  void DestroyNow() override;

 private:
  GameObject* gameObject_ = nullptr;
  bool destroying_ = false;
};

}  // namespace Engine
