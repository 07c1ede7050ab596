#pragma once
// Starts turning SelfGameObject (the tree's object when it holds none)
// towards the entity entityID about the vertical axis over 0.3 s.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedInt.h"
#include "engine/core/Transform.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class LookTarget : public Behavior::Action {
 public:
  LookTarget();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedGameObject> SelfGameObject = Reflect::MakeRef<Behavior::SharedGameObject>();
  Reflect::Ref<Behavior::SharedInt> entityID = Behavior::SharedInt::From(-1);

 private:
  Reflect::Handle<Engine::Transform> turning_;
};

}  // namespace Game::Runtime
