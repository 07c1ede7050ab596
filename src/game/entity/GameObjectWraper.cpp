/*
 * Gives scripts a component through which they read and change a game object, its transform and
 * its place in the hierarchy. Most accessors forward straight to the engine object and keep no
 * state. Methods that lead to another object go through GetWraper, which adds a wrapper where none
 * exists, so even a lookup can change the object it finds. Component types given as text are
 * resolved by one helper that accepts only registered component classes.
 */
#include "game/entity/GameObjectWraper.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

// Depth first and parent before children, starting with the object itself. The first match wins:
// with two objects of the same name, the one in the earlier child's subtree is returned even if it
// lies deeper.
Engine::GameObject* findInHierarchy(Engine::GameObject* object, const std::string& name) {
  if (object->name() == name) return object;
  Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (Engine::GameObject* found = findInHierarchy(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

void setLayerAll(Engine::GameObject* object, int layer) {
  object->SetLayer(layer);
  Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) setLayerAll(t->GetChild(i)->gameObject(), layer);
}

// Null stands for an empty name, an unregistered type and a type that is not a component alike, so
// callers need one check before they add anything.
const Reflect::TypeInfo* componentType(const std::string& type) {
  const Reflect::TypeInfo* info = type.empty() ? nullptr : Reflect::Registry::Find(type);
  return info != nullptr && info->IsA(Engine::Component::StaticType()) ? info : nullptr;
}

}  // namespace

// The accessors below hold no copies, so a change made elsewhere is seen at the next read. The
// Local ones are relative to the parent, the others are world values.
Engine::Vector3 GameObjectWraper::Position() const { return transform()->position(); }
void GameObjectWraper::SetPosition(const Engine::Vector3& value) { transform()->SetPosition(value); }
Engine::Vector3 GameObjectWraper::LocalPosition() const { return transform()->localPosition(); }
void GameObjectWraper::SetLocalPosition(const Engine::Vector3& value) { transform()->SetLocalPosition(value); }
Engine::Vector3 GameObjectWraper::LocalScale() const { return transform()->localScale(); }
void GameObjectWraper::SetLocalScale(const Engine::Vector3& value) { transform()->SetLocalScale(value); }
Engine::Quaternion GameObjectWraper::Rotation() const { return transform()->rotation(); }
void GameObjectWraper::SetRotation(const Engine::Quaternion& value) { transform()->SetRotation(value); }
Engine::Quaternion GameObjectWraper::LocalRotation() const { return transform()->localRotation(); }
void GameObjectWraper::SetLocalRotation(const Engine::Quaternion& value) { transform()->SetLocalRotation(value); }
bool GameObjectWraper::ActiveInHierarchy() const { return gameObject()->activeInHierarchy(); }
bool GameObjectWraper::ActiveSelf() const { return gameObject()->activeSelf(); }
std::string GameObjectWraper::Name() const { return gameObject()->name(); }
void GameObjectWraper::SetName(const std::string& value) { gameObject()->SetName(value); }
std::string GameObjectWraper::Tag() const { return gameObject()->tag(); }
void GameObjectWraper::SetTag(const std::string& value) { gameObject()->SetTag(value); }
void GameObjectWraper::SetActive(bool isactive) { gameObject()->SetActive(isactive); }

// With IsAll the whole subtree is moved to the layer, otherwise this object alone and its children
// keep theirs.
void GameObjectWraper::ChangeLayer(int layer, bool IsAll) {
  if (IsAll)
    setLayerAll(gameObject(), layer);
  else
    gameObject()->SetLayer(layer);
}

std::string GameObjectWraper::GetLayerName() const { return Engine::LayerMask::LayerToName(gameObject()->layer()); }

int GameObjectWraper::ChildCount() const { return transform()->childCount(); }

// Throws std::out_of_range for a bad index: with three children 0 to 2 are valid, while 3 and -1
// throw.
GameObjectWraper* GameObjectWraper::GetChild(int index) const {
  if (index < 0 || index >= transform()->childCount())
    throw std::out_of_range("GetChild: '" + Name() + "' has no child " + std::to_string(index));
  return GetWraper(transform()->GetChild(index)->gameObject());
}

// The transform's own lookup goes first, so a match there takes precedence. Only if it fails is
// the subtree walked by plain name, and that walk includes this object, so searching for its own
// name can return itself.
GameObjectWraper* GameObjectWraper::Find(const std::string& name) const {
  if (Engine::Transform* byPath = transform()->Find(name)) return GetWraper(byPath->gameObject());
  Engine::GameObject* found = findInHierarchy(gameObject(), name);
  return found != nullptr ? GetWraper(found) : nullptr;
}

GameObjectWraper* GameObjectWraper::Parent() const {
  Engine::Transform* parent = transform()->parent();
  return parent != nullptr ? GetWraper(parent->gameObject()) : nullptr;
}

// Setter of the Parent property, which can carry only one value, so the world position is kept.
// Null detaches the object from its parent.
void GameObjectWraper::SetParentWraper(GameObjectWraper* parent) {
  transform()->SetParent(parent != nullptr ? parent->transform() : nullptr, true);
}

void GameObjectWraper::SetParent(GameObjectWraper* Parent, bool worldPositionStays) {
  transform()->SetParent(Parent != nullptr ? Parent->transform() : nullptr, worldPositionStays);
}

// Passing false keeps the child's local values, so it takes its place relative to this object
// instead of staying where it was in the world. Null is ignored.
void GameObjectWraper::AddChild(GameObjectWraper* wraper) {
  if (wraper != nullptr) wraper->transform()->SetParent(transform(), false);
}

void GameObjectWraper::LookAt(const Engine::Vector3& target_pos) { transform()->LookAt(target_pos); }

// This wrapper is a component of the object being destroyed, so it goes as well and must not be
// used after the call.
void GameObjectWraper::DestroyImmediate() { Engine::Object::DestroyImmediate(gameObject()); }

void GameObjectWraper::Destroy() { Engine::Object::Destroy(gameObject()); }

void GameObjectWraper::SendMessage(const std::string& funcname) {
  gameObject()->SendMessage(funcname, {}, Engine::SendMessageOptions::RequireReceiver);
}

// Calling it again with the same type leaves one component in place. The logged text says that the
// component does not exist.
void GameObjectWraper::AddOnlyComponent(const std::string& type) {
  const Reflect::TypeInfo* info = componentType(type);
  if (info == nullptr) {
    Engine::Debug::LogError("不存在组件");
    return;
  }
  if (gameObject()->GetComponent(*info) == nullptr) gameObject()->AddComponent(*info);
}

// Uses the runtime type of this wrapper, so a derived wrapper hands out wrappers of its own class.
// That type is GameObjectWraper or derives from it, which is why the static_cast holds.
GameObjectWraper* GameObjectWraper::GetWraper(Engine::GameObject* go) const {
  if (go == nullptr) return nullptr;
  Engine::Component* wraper = go->GetComponent(GetType());
  if (wraper == nullptr) wraper = go->AddComponent(GetType());
  return static_cast<GameObjectWraper*>(wraper);
}

// Both the object and the type must be found before a component is added. The result is null for a
// component class that does not derive from GameObjectWraper.
GameObjectWraper* GameObjectWraper::FindName(const std::string& type, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Find(name);
  const Reflect::TypeInfo* info = componentType(type);
  if (go == nullptr || info == nullptr) return nullptr;
  Engine::Component* component = go->GetComponent(*info);
  if (component == nullptr) component = go->AddComponent(*info);
  return dynamic_cast<GameObjectWraper*>(component);
}

void GameObjectWraper::Bind(Reflect::ClassBuilder<GameObjectWraper>& b) {
  using Self = GameObjectWraper;
  // A property without a setter is read-only for scripts. AddOnlyComponent defaults to an empty
  // type, which componentType rejects, so a call without an argument only logs the error.
  b.Property("Position", &Self::Position, &Self::SetPosition)
      .Property("LocalPosition", &Self::LocalPosition, &Self::SetLocalPosition)
      .Property("LocalScale", &Self::LocalScale, &Self::SetLocalScale)
      .Property("Rotation", &Self::Rotation, &Self::SetRotation)
      .Property("LocalRotation", &Self::LocalRotation, &Self::SetLocalRotation)
      .Property("ActiveInHierarchy", &Self::ActiveInHierarchy)
      .Property("ActiveSelf", &Self::ActiveSelf)
      .Property("Name", &Self::Name, &Self::SetName)
      .Property("Tag", &Self::Tag, &Self::SetTag)
      .Property("ChildCount", &Self::ChildCount)
      .Property("Parent", &Self::Parent, &Self::SetParentWraper)
      .Method("SetActive", &Self::SetActive, {"isactive"})
      .Method("ChangeLayer", &Self::ChangeLayer, {"layer", "IsAll"})
      .Method("GetLayerName", &Self::GetLayerName)
      .Method("GetChild", &Self::GetChild, {"index"})
      .Method("Find", &Self::Find, {"name"})
      .Method("SetParent", &Self::SetParent, {"Parent", "worldPositionStays"})
      .Method("AddChild", &Self::AddChild, {"wraper"})
      .Method("LookAt", &Self::LookAt, {"target_pos"})
      .Method("Destroy", &Self::Destroy)
      .Method("DestroyImmediate", &Self::DestroyImmediate)
      .Method("SendMessage", &Self::SendMessage, {"funcname"})
      .Method("AddOnlyComponent", &Self::AddOnlyComponent, {{"type", std::string()}})
      .Method("GetWraper", &Self::GetWraper, {"go"})
      .StaticMethod("FindName", &Self::FindName, {"type", "name"});
}

}  // namespace Game::Runtime
