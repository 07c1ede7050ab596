/*
 * Declares a condition that tests one entity's distance and reports its id through a shared
 * variable.
 */
#pragma once
// Success when the entity targetEntityID is strictly closer than hearingRadius.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"

namespace Game::Runtime {

class CanHearEntity : public Behavior::Conditional {
 public:
  CanHearEntity();
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedFloat> hearingRadius = Behavior::SharedFloat::From(50);
  // -1 stands for no target, and OnUpdate then fails without a lookup.
  Reflect::Ref<Behavior::SharedInt> targetEntityID = Behavior::SharedInt::From(-1);
  // Not touched by OnReset, so it keeps the last id heard.
  Reflect::Ref<Behavior::SharedInt> returnEntityID = Behavior::SharedInt::From(-1);
};

}  // namespace Game::Runtime
