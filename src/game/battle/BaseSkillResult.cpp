#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

void BaseSkillResult::Bind(Reflect::ClassBuilder<BaseSkillResult>& b) {
  b.Field("pid", &BaseSkillResult::pid)
      .Field("resultType", &BaseSkillResult::resultType)
      .Field("targetEffect", &BaseSkillResult::targetEffect)
      .Constructor<>();
}

}  // namespace Game::Runtime
