/*
 * Extends the base skill result with an anger amount, which scripts can set on a record they
 * construct.
 */
#pragma once
// A change of the target's anger.
#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

class AngerSkillResult : public BaseSkillResult {
  REFLECT_CLASS(AngerSkillResult, BaseSkillResult)
 public:
  // The base class starts as Damage, so the kind must be set here.
  AngerSkillResult() { resultType = ResultType::Anger; }
  int Anger = 0;

  static void Bind(Reflect::ClassBuilder<AngerSkillResult>& b) { b.Field("Anger", &AngerSkillResult::Anger).Constructor<>(); }
};

}  // namespace Game::Runtime
