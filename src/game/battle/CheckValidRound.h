#pragma once
// Success when the announced turn (EntityID) is the turn of the tree's own entity.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedInt.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class CheckValidRound : public Behavior::Conditional {
 public:
  CheckValidRound() { Port("EntityID", EntityID); }
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedInt> EntityID = Behavior::SharedInt::From(0);

 private:
  Reflect::Handle<Framework::Entity> entity_;
};

}  // namespace Game::Runtime
