#pragma once
// A skill's damage to its target: the hurt, its kind and the anger it gives.
#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

class DamageSkillResult : public BaseSkillResult {
  REFLECT_CLASS(DamageSkillResult, BaseSkillResult)
 public:
  DamageSkillResult() { resultType = ResultType::Damage; }
  int HP = 0;
  int Type = 0;
  int anger = 0;

  static void Bind(Reflect::ClassBuilder<DamageSkillResult>& b) { b.Field("HP", &DamageSkillResult::HP).Field("Type", &DamageSkillResult::Type).Field("anger", &DamageSkillResult::anger).Constructor<>(); }
};

}  // namespace Game::Runtime
