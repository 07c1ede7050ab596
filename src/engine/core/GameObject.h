#pragma once
// An object of a scene: a name, a layer, a tag, an active flag, a Transform and
// the components it owns. Create one with `new GameObject(name)`: it becomes a
// root of the active scene, which owns it from then on; children belong to
// their parent's transform.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SendMessageOptions.h"
#include "reflect/Variant.h"

namespace Engine {

class Scene;
class Transform;

class GameObject : public Object {
  REFLECT_CLASS(GameObject, Object)
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
  }
  // A component of a registered type, made by the registry's factory. Throws
  // std::invalid_argument for a type that is not a creatable component.
  Component* AddComponent(const Reflect::TypeInfo& type);
  // Attaches a component made elsewhere.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
    return nullptr;
  }
  Component* GetComponent(const Reflect::TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    return out;
  }
  std::vector<Component*> GetComponents(const Reflect::TypeInfo& type) const;
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& g) { return (found = g.GetComponent<T>()) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  Component* GetComponentInChildren(const Reflect::TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g != nullptr; g = g->parentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;

  int layer() const { return layer_; }
  // Throws std::out_of_range outside 0..31.
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Calls the handler named `methodName` of every MonoBehaviour of this
  // object, in component order, with `parameter`; an error escaping one is
  // logged and the others still run. Nothing is sent to an inactive object.
  // True when some component answered; with RequireReceiver, none answering
  // is logged as an error.
  bool SendMessage(const std::string& methodName, const Reflect::Variant& parameter = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // The first active object of that name in the loaded scenes; a name with
  // "/" is a path from a root.
  static GameObject* Find(std::string_view name);

  static void Bind(Reflect::ClassBuilder<GameObject>& b);

 protected:
  void DestroyNow() override;

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;

  GameObject* parentObject() const;
  void DestroyComponent(Component* component);
  // Runs every end-of-life callback in this subtree, once.
  void BeginDestroy();
  void PropagateActivation();
  // Calls `visit` on this object and its descendants until it returns true.
  template <class Visit>
  bool VisitHierarchy(bool includeInactive, Visit&& visit) const;
  bool VisitChildren(const std::function<bool(const GameObject&)>& visit) const;

  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroying_ = false;
};

template <class Visit>
bool GameObject::VisitHierarchy(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return false;
  if (visit(*this)) return true;
  return VisitChildren([&](const GameObject& g) { return g.VisitHierarchy(includeInactive, visit); });
}

}  // namespace Engine
