#pragma once
// Reports a layer-10 collider crossing this object's trigger volume: entering
// when the collider faces EnterPoint, leaving otherwise, once per change.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class TriggerPoint : public Engine::MonoBehaviour {
  REFLECT_CLASS(TriggerPoint, Engine::MonoBehaviour)
 public:
  static constexpr int kCrossingLayer = 10;

  Reflect::Handle<Engine::GameObject> TriggerGameObject;
  Reflect::Handle<Engine::GameObject> EnterPoint;
  Engine::Vector3 Angles{0, 0, 0};
  std::function<void(Engine::GameObject*, bool, TriggerPoint*)> EnterCallBack;
  bool IsEnter = false;

  static void Bind(Reflect::ClassBuilder<TriggerPoint>& b);

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace Game::Runtime
