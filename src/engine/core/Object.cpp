/*
 * Hands out instance ids and carries out destruction, either at once through DestroyImmediate or
 * later through a shared queue that DestroyPending empties. Both ways end in the virtual
 * DestroyNow, whose base form only logs an error and leaves the object alive.
 */
#include "engine/core/Object.h"

#include <stdexcept>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneList.h"
#include "engine/core/Transform.h"
#include "reflect/Handle.h"

namespace Engine {
namespace {

// Holds handles, not raw pointers, because an object may be gone before its turn comes. If one is
// queued twice and deleted by the first entry, the second reads null and is skipped.
std::vector<Reflect::Handle<Object>>& pending() {
  static auto* queue = new std::vector<Reflect::Handle<Object>>();
  return *queue;
}

}  // namespace

int Object::NextInstanceId() {
  static int next = 0;
  return ++next;
}

void Object::Destroy(Object* object) {
  if (object != nullptr) pending().emplace_back(object);
}

void Object::DestroyImmediate(Object* object) {
  if (object != nullptr) object->DestroyNow();
}

void Object::DestroyPending() {
  // Destroy callbacks may queue more; those go in the same pass.
  for (std::size_t i = 0; i < pending().size(); ++i) {
    // Looked up by index on each round, since a callback that queues more may reallocate the
    // vector.
    Object* object = pending()[i].Get();
    if (object != nullptr) object->DestroyNow();
  }
  pending().clear();
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  Transform* root = object->transform()->root();
  SceneList::MoveRoot(root->gameObject(), SceneList::survivors());
}

bool Object::IsNull(const Reflect::Variant& object) { return object.IsNil() || object.AsObject() == nullptr; }

void Object::DestroyNow() {
  Debug::LogError("Destroying assets is not permitted to avoid data loss: " + name_);
}

void Object::Bind(Reflect::ClassBuilder<Object>& b) {
  b.Property("name", &Object::name, &Object::SetName)
      .Method("GetInstanceID", &Object::GetInstanceID)
      .Property("hideFlags", &Object::hideFlags, &Object::SetHideFlags)
      .StaticMethod("Destroy", &Object::Destroy, {"object"})
      .StaticMethod("DestroyImmediate", &Object::DestroyImmediate, {"object"})
      .StaticMethod("DontDestroyOnLoad", &Object::DontDestroyOnLoad, {"object"})
      .StaticMethod("IsNull", &Object::IsNull, {"object"});
}

}  // namespace Engine
