#pragma once
// Reads the id of the entity on `targetGameObject` (the tree's own object
// when it holds none) into `returnID`; Failure when there is no entity there.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedInt.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class GetEntityID : public Behavior::Conditional {
 public:
  GetEntityID() {
    Port("targetGameObject", targetGameObject);
    Port("returnID", returnID);
  }
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedGameObject> targetGameObject = Behavior::SharedGameObject::From({});
  Reflect::Ref<Behavior::SharedInt> returnID = Behavior::SharedInt::From(0);

 private:
  Reflect::Handle<Framework::Entity> entity;
};

}  // namespace Game::Runtime
