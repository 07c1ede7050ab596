#pragma once
// Hides the tree's own entity (`HideSelf`) or the entity `entityID`, taking
// its tree off it first with `DestroyTree`. Failure when there is no such entity.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"

namespace Game::Runtime {

class HideEntity : public Behavior::Action {
 public:
  HideEntity() {
    Port("entityID", entityID);
    Port("HideSelf", HideSelf);
    Port("DestroyTree", DestroyTree);
  }
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedInt> entityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedBool> HideSelf = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedBool> DestroyTree = Behavior::SharedBool::From(false);
};

}  // namespace Game::Runtime
