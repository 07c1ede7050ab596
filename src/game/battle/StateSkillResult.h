/*
 * Carries a state number as one kind of skill result.
 */
#pragma once
// A change of the target's state.
#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

class StateSkillResult : public BaseSkillResult {
  REFLECT_CLASS(StateSkillResult, BaseSkillResult)
 public:
  // Setting the kind here lets readers branch on resultType; SkillRetultAction, for one, skips it.
  StateSkillResult() { resultType = ResultType::State; }
  int State = 0;

  static void Bind(Reflect::ClassBuilder<StateSkillResult>& b) { b.Field("State", &StateSkillResult::State).Constructor<>(); }
};

}  // namespace Game::Runtime
