#pragma once
// Success when the entity EntityID's object (or its descendant ChildName) is
// within Distance of checkGameObject (the tree's object when it holds none).
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedString.h"
#include "engine/core/Transform.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class CheckDistance : public Behavior::Conditional {
 public:
  CheckDistance();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override { target_ = nullptr; }
  void OnReset() override { target_ = nullptr; }

  Reflect::Ref<Behavior::SharedInt> EntityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedString> ChildName = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedFloat> Distance = Behavior::SharedFloat::From(0.2f);
  Reflect::Ref<Behavior::SharedGameObject> checkGameObject = Reflect::MakeRef<Behavior::SharedGameObject>();

 private:
  Reflect::Handle<Engine::Transform> target_;
};

}  // namespace Game::Runtime
