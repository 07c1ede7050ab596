/*
 * Adds helper calls to engine objects and registers them for scripts as extensions. The GameObject
 * helpers accept a null object and then do nothing or return null or false. Layer changes and the
 * name search walk the transform tree recursively, parent before children, but the layer walk
 * stops at inactive objects while the search goes through them.
 */
#include "game/entity/UnityExtension.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace Game::Runtime {
namespace {

void setLayerActive(Engine::GameObject* object, int layer) {
  // An inactive object ends the walk for its whole subtree, since none of its descendants can be
  // active in the hierarchy either.
  if (!object->activeInHierarchy()) return;
  object->SetLayer(layer);
  Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) setLayerActive(t->GetChild(i)->gameObject(), layer);
}

}  // namespace

void UnityExtension::Release(Engine::GameObject* gameObject, bool IsImmediate) {
  if (gameObject == nullptr) return;
  if (IsImmediate)
    Engine::Object::DestroyImmediate(gameObject);
  else
    Engine::Object::Destroy(gameObject);
}

void UnityExtension::ChangeLayer(Engine::GameObject* gameObject, const std::string& LayerName, bool isAll) {
  if (gameObject == nullptr) return;
  const int layer = Engine::LayerMask::NameToLayer(LayerName);
  // A negative index means that no layer has this name; the object then keeps its current layer.
  if (layer < 0) return;
  // The object itself is set here even when it is inactive. In that case the recursive call below
  // returns at once and its descendants keep their layers.
  gameObject->SetLayer(layer);
  if (isAll) setLayerActive(gameObject, layer);
}

Engine::GameObject* UnityExtension::FindName(Engine::GameObject* gameObject, const std::string& name) {
  if (gameObject == nullptr) return nullptr;
  if (gameObject->name() == name) return gameObject;
  Engine::Transform* t = gameObject->transform();
  // Each child's subtree is searched completely before the next sibling, so a deep match under the
  // first child wins over a direct second child of that name.
  for (int i = 0; i < t->childCount(); ++i)
    if (Engine::GameObject* found = FindName(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

bool UnityExtension::IsNull(const Engine::GameObject* go) { return go == nullptr; }
bool UnityExtension::IsNull(const Engine::Transform* go) { return go == nullptr; }

bool UnityExtension::PlayAnimation(Engine::GameObject* go, const std::string& aniname) {
  if (go == nullptr) return false;
  for (Engine::Animator* animator : go->GetComponentsInChildren<Engine::Animator>()) {
    // Animators without a controller, on an inactive object or disabled are passed over, and the
    // loop goes on with the rest.
    if (animator->runtimeAnimatorController() == nullptr || !animator->gameObject()->activeInHierarchy() ||
        !animator->isActiveAndEnabled())
      continue;
    animator->Play(aniname);
  }
  return false;
}

bool UnityExtension::isPlayAnimation(Engine::GameObject* go, const std::string& aniname) {
  if (go == nullptr) return false;
  Engine::Animator* animator = go->GetComponent<Engine::Animator>();
  if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return false;
  // Looks only at animator layer 0 of the object's own animator, unlike PlayAnimation, which also
  // reaches animators on children.
  return animator->GetCurrentAnimatorStateInfo(0).IsName(aniname);
}

void UnityExtension::SetBindValue(Engine::PlayableDirector* pr, const std::string& key, Engine::Object* value) {
  // A null director or one without a timeline skips the search and ends in the same log message as
  // an unknown key.
  Engine::TimelineAsset* timeline = pr != nullptr ? pr->playableAsset() : nullptr;
  if (timeline != nullptr)
    for (const auto& output : timeline->outputs())
      if (output->streamName() == key) {
        pr->SetGenericBinding(output->sourceObject(), value);
        // Stops at the first match, so further outputs with the same stream name keep their
        // bindings.
        return;
      }
  Engine::Debug::LogError("没找到: " + key);
}

void UnityExtension::Bind(Reflect::ClassBuilder<UnityExtension>& b) {
  using Engine::GameObject;
  using Self = UnityExtension;
  // `IsNull` is overloaded, so the cast is needed to choose one; scripts get the GameObject
  // version only.
  b.Extension<GameObject>("Release", &Self::Release, {"IsImmediate"})
      .Extension<GameObject>("ChangeLayer", &Self::ChangeLayer, {"LayerName", "isAll"})
      .Extension<GameObject>("FindName", &Self::FindName, {"name"})
      .Extension<GameObject>("PlayAnimation", &Self::PlayAnimation, {"aniname"})
      .Extension<GameObject>("isPlayAnimation", &Self::isPlayAnimation, {"aniname"})
      .Extension<Engine::PlayableDirector>("SetBindValue", &Self::SetBindValue, {"key", "value"})
      .StaticMethod("IsNull", static_cast<bool (*)(const GameObject*)>(&Self::IsNull), {"go"});
}

}  // namespace Game::Runtime
