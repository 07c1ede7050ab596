#pragma once
// A shared list of skill results, as the scripts hand them to a tree.
#include <vector>

#include "game/battle/BaseSkillResult.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class ShareSkillResultList final : public Behavior::SharedVariableOf<ShareSkillResultList, std::vector<Reflect::Ref<BaseSkillResult>>> {
  REFLECT_CLASS(ShareSkillResultList, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
