#pragma once
// Extra operations of the engine's objects for scripts: release, layers by
// name, the named-object search, null checks and animator shortcuts.
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {
class GameObject;
class Object;
class PlayableDirector;
class Transform;
}  // namespace Engine

namespace Game::Runtime {

class UnityExtension {
 public:
  static void Release(Engine::GameObject* gameObject, bool IsImmediate);
  // With `isAll`, the object and its active descendants.
  static void ChangeLayer(Engine::GameObject* gameObject, const std::string& LayerName, bool isAll);
  // The first object named exactly `name` among the object and all its
  // descendants, inactive ones included, depth first in hierarchy order.
  static Engine::GameObject* FindName(Engine::GameObject* gameObject, const std::string& name);
  static bool IsNull(const Engine::GameObject* go);
  static bool IsNull(const Engine::Transform* go);
  // Every usable animator on the object or its active descendants plays
  // `aniname`; the answer is always false.
  static bool PlayAnimation(Engine::GameObject* go, const std::string& aniname);
  static bool isPlayAnimation(Engine::GameObject* go, const std::string& aniname);
  // Binds `value` to the first output of the director's timeline whose stream
  // name is `key`; logs "没找到: " + key when none is.
  static void SetBindValue(Engine::PlayableDirector* pr, const std::string& key, Engine::Object* value);

  static void Bind(Reflect::ClassBuilder<UnityExtension>& b);
};

}  // namespace Game::Runtime
