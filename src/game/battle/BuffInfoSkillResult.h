#pragma once
// A buff's effect on the target: the buff and its cause.
#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

class BuffInfoSkillResult : public BaseSkillResult {
  REFLECT_CLASS(BuffInfoSkillResult, BaseSkillResult)
 public:
  BuffInfoSkillResult() { resultType = ResultType::BuffResult; }
  int sid = 0;
  int cid = 0;

  static void Bind(Reflect::ClassBuilder<BuffInfoSkillResult>& b) { b.Field("sid", &BuffInfoSkillResult::sid).Field("cid", &BuffInfoSkillResult::cid).Constructor<>(); }
};

}  // namespace Game::Runtime
