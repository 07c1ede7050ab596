/*
 * Builds, searches, switches and tears down the objects of the scene tree. The constructor gives
 * an object its Transform and puts it among the active scene's roots; later components enter
 * through AddComponent, which attaches them before their Attached callback runs. Activation and
 * destruction both flatten the subtree into a list, parents first, and then call the components.
 * Those callbacks can destroy objects or components, so the lists hold handles that are resolved
 * again before use. Destruction runs the end-of-life callbacks first and frees memory afterwards,
 * with destroying_ flags to stop repeats.
 */
#include "engine/core/GameObject.h"

#include <deque>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Transform.h"
#include "reflect/Handle.h"

namespace Engine {
namespace {

// This object and its descendants, parents before children.
void collect(GameObject* g, std::vector<Reflect::Handle<GameObject>>& out) {
  out.emplace_back(g);
  Transform* t = g->transform();
  for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i)->gameObject(), out);
}

std::vector<Reflect::Handle<Component>> handlesOf(const std::vector<std::unique_ptr<Component>>& components) {
  std::vector<Reflect::Handle<Component>> out;
  out.reserve(components.size());
  for (const auto& c : components) out.emplace_back(c.get());
  return out;
}

}  // namespace

// The Transform is put in place directly because AddComponent refuses one, and it comes first so
// that it sits at index 0. The scene takes ownership of `this`, so the object must come from
// `new`, and an active scene must exist.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
  scene_ = SceneList::Active();
  scene_->roots_.emplace_back(this);
}

GameObject::~GameObject() {
  // Children go first, while this Transform still exists. Components are then popped from the
  // back, which leaves the Transform at index 0 until last.
  transform_->children_.clear();
  while (!components_.empty()) components_.pop_back();
}

// The type is checked before Create, so a refused type is never constructed. `made` owns the new
// object until the cast has succeeded; only then does ownership pass to the overload below.
Component* GameObject::AddComponent(const Reflect::TypeInfo& type) {
  if (!type.IsA(Component::StaticType()))
    throw std::invalid_argument("AddComponent: " + type.FullName() + " is not a component");
  if (type.IsA(Transform::StaticType()))
    throw std::invalid_argument("AddComponent: '" + name() + "' already has its Transform");
  if (!type.CanCreate()) throw std::invalid_argument("AddComponent: " + type.FullName() + " cannot be created by name");
  std::unique_ptr<Reflect::Object> made(type.Create());
  auto* component = dynamic_cast<Component*>(made.get());
  if (component == nullptr) throw std::invalid_argument("AddComponent: " + type.FullName() + " is not a component");
  made.release();
  return AddComponent(std::unique_ptr<Component>(component));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent: no component given");
  if (component->gameObject_ != nullptr) throw std::logic_error("AddComponent: the component is attached already");
  if (dynamic_cast<Transform*>(component.get()) != nullptr)
    throw std::invalid_argument("AddComponent: '" + name() + "' already has its Transform");
  // The refused component is deleted with the parameter on return, so callers must expect null
  // here.
  if (destroying_) {
    Debug::LogError("AddComponent: '" + name() + "' is being destroyed");
    return nullptr;
  }
  Component* added = component.get();
  added->gameObject_ = this;
  components_.push_back(std::move(component));
  // Awake may destroy the component again.
  Reflect::Handle<Component> handle(added);
  // The owner is set and the component is in the list by now, so the callback can already find it
  // through GetComponent. If the callback destroys it, the handle yields null instead of a
  // dangling pointer.
  added->Attached();
  return handle.Get();
}

Component* GameObject::GetComponent(const Reflect::TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

// Each component is tried from its own type up through its bases, by full or short name. Component
// order decides: an earlier component whose base matches wins over a later one whose own type
// matches.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    for (const Reflect::TypeInfo* t = &c->GetType(); t != nullptr; t = t->Base())
      if (t->FullName() == typeName || t->Name() == typeName) return c.get();
  return nullptr;
}

std::vector<Component*> GameObject::GetComponents(const Reflect::TypeInfo& type) const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) out.push_back(c.get());
  return out;
}

Component* GameObject::GetComponentInChildren(const Reflect::TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  VisitHierarchy(includeInactive, [&](const GameObject& g) { return (found = g.GetComponent(type)) != nullptr; });
  return found;
}

// Kept out of the header because it needs the full Transform type, which is only declared there.
// Returning true ends the whole search.
bool GameObject::VisitChildren(const std::function<bool(const GameObject&)>& visit) const {
  for (int i = 0; i < transform_->childCount(); ++i)
    if (visit(*transform_->GetChild(i)->gameObject())) return true;
  return false;
}

GameObject* GameObject::parentObject() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g != nullptr; g = g->parentObject())
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Under an inactive parent the flag is stored but nothing below changes its effective state, so
  // no callbacks are sent.
  bool parentActive = parentObject() == nullptr || parentObject()->activeInHierarchy();
  activeSelf_ = value;
  if (parentActive) PropagateActivation();
}

void GameObject::PropagateActivation() {
  // Lists kept from call to call, one pair per nesting level (an OnEnable may
  // activate other objects; a deque keeps the outer levels' lists in place),
  // so that showing and hiding pooled objects takes nothing from the heap.
  static std::deque<std::vector<Reflect::Handle<GameObject>>> subtrees;
  static std::deque<std::vector<Reflect::Handle<Component>>> componentLists;
  static std::size_t depth = 0;
  if (subtrees.size() <= depth) {
    subtrees.emplace_back();
    componentLists.emplace_back();
  }
  std::vector<Reflect::Handle<GameObject>>& subtree = subtrees[depth];
  std::vector<Reflect::Handle<Component>>& components = componentLists[depth];
  // Gives the nesting level back on every exit, including an exception. The first call uses lists
  // 0 and raises depth to 1, so a call made from a callback uses lists 1 and leaves the outer
  // loop's lists alone.
  struct Level {
    std::size_t& depth;
    ~Level() { --depth; }
  } level{++depth};
  subtree.clear();
  collect(this, subtree);
  for (const auto& handle : subtree) {
    GameObject* g = handle.Get();
    if (g == nullptr) continue;
    components.clear();
    for (const auto& c : g->components_) components.emplace_back(c.get());
    // Descendants switched off themselves are called too, although their effective state has not
    // changed, so an override cannot take the call as proof of a change.
    for (const auto& c : components)
      if (Component* component = c.Get()) component->HierarchyActivationChanged();
  }
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::out_of_range("A game object can only be in one layer. The layer needs to be in the range [0...31]");
  layer_ = layer;
  // A layer change advances the shared transform change counter too, even when the same layer is
  // set again.
  ++Transform::changes_;
}

// "A/B/C" splits into root "A" and rest "B/C", which the root's Transform resolves. A name without
// a slash leaves rest empty and is looked up depth first through the active objects under each
// root. Index -1 stands for the survivors scene, so that one is searched before the loaded scenes.
GameObject* GameObject::Find(std::string_view name) {
  std::string_view rootName = name;
  std::string_view rest;
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    rootName = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  for (int s = -1; s < SceneList::count(); ++s) {
    Scene* scene = s < 0 ? SceneList::survivors() : SceneList::At(s);
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (rest.empty() && rootName == name) {
        GameObject* found = nullptr;
        root->VisitHierarchy(false, [&](const GameObject& g) {
          if (g.name() != name) return false;
          found = const_cast<GameObject*>(&g);
          return true;
        });
        if (found) return found;
      } else if (root->name() == rootName && root->activeInHierarchy()) {
        Transform* t = root->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    }
  }
  return nullptr;
}

bool GameObject::SendMessage(const std::string& methodName, const Reflect::Variant& parameter,
                             SendMessageOptions options) {
  bool answered = false;
  if (activeInHierarchy()) {
    std::vector<Reflect::Handle<MonoBehaviour>> receivers;
    for (MonoBehaviour* b : GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
    for (const auto& handle : receivers) {
      MonoBehaviour* b = handle.Get();
      if (b == nullptr) continue;
      // The call stands left of `||` so that it still runs after an earlier receiver has answered.
      Guard([&] { answered = b->ReceiveMessage(methodName, parameter) || answered; });
    }
  }
  if (!answered && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + methodName + " has no receiver!");
  return answered;
}

void GameObject::DestroyComponent(Component* component) {
  if (component == transform_) {
    Debug::LogError("Can't destroy Transform component of '" + name() +
                    "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
    return;
  }
  // A component that destroys itself again from its own callback stops here, so Destroying runs
  // once and the erase below happens once.
  if (component->destroying_) return;
  component->destroying_ = true;
  Reflect::Handle<GameObject> self(this);
  component->Destroying();
  if (!self) return;  // its callbacks destroyed the whole object
  std::erase_if(components_, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void GameObject::BeginDestroy() {
  std::vector<Reflect::Handle<GameObject>> subtree;
  collect(this, subtree);
  // The whole subtree is marked before the first callback, so a callback can neither add a
  // component to any of these objects nor start a second DestroyNow on one of them.
  for (const auto& h : subtree) h->destroying_ = true;
  for (const auto& h : subtree) {
    GameObject* g = h.Get();
    if (g == nullptr) continue;
    auto components = handlesOf(g->components_);
    for (const auto& c : components) {
      Component* component = c.Get();
      // Skips components whose Destroying has already begun, for instance through
      // DestroyComponent.
      if (component == nullptr || component->destroying_) continue;
      component->destroying_ = true;
      component->Destroying();
    }
  }
}

void GameObject::DestroyNow() {
  if (destroying_) return;
  BeginDestroy();
  // Detach hands over ownership, and the object is deleted when `self` leaves scope, after the
  // callbacks have finished. Nothing may use a member after this line.
  std::unique_ptr<GameObject> self = transform_->Detach();
}

void GameObject::Bind(Reflect::ClassBuilder<GameObject>& b) {
  b.Constructor(+[](const std::string& name) { return new GameObject(name); }, {"name"})
      .Property("transform", &GameObject::transform)
      .Property("scene", &GameObject::scene)
      .Property("activeSelf", &GameObject::activeSelf)
      .Property("activeInHierarchy", &GameObject::activeInHierarchy)
      .Property("layer", &GameObject::layer, &GameObject::SetLayer)
      .Property("tag", &GameObject::tag, &GameObject::SetTag)
      .Method("SetActive", &GameObject::SetActive, {"value"})
      .Method("CompareTag", &GameObject::CompareTag, {"tag"})
      .Method("SendMessage", &GameObject::SendMessage,
              {"methodName", {"parameter", nullptr}, {"options", SendMessageOptions::RequireReceiver}})
      .Method("GetComponent", static_cast<Component* (GameObject::*)(std::string_view) const>(&GameObject::GetComponent),
              {"typeName"})
      .StaticMethod("Find", &GameObject::Find, {"name"});
  // Bound through a free function because the name must first be looked up in the registry; an
  // unknown name throws before the object is touched.
  b.Method(
      "AddComponent",
      +[](GameObject* g, std::string_view typeName) {
        const Reflect::TypeInfo* type = Reflect::Registry::Find(typeName);
        if (type == nullptr) throw std::invalid_argument("AddComponent: no registered type " + std::string(typeName));
        return g->AddComponent(*type);
      },
      {"typeName"});
}

}  // namespace Engine
