#pragma once
// Lists the scripted entities whose colliders are inside this object's
// trigger volume, each once.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class BoxRangeCheck : public Engine::MonoBehaviour {
  REFLECT_CLASS(BoxRangeCheck, Engine::MonoBehaviour)
 public:
  std::vector<int> GetEnterEntityList() const { return enterEntityList; }

  std::vector<int> enterEntityList;

  static void Bind(Reflect::ClassBuilder<BoxRangeCheck>& b);

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};

}  // namespace Game::Runtime
