/*
 * Lets a tree variable hold a reference to one skill result, with its constructors inherited from
 * SharedVariableOf and SharedVariable as its reflected base.
 */
#pragma once
// A shared skill result.
#include "game/battle/BaseSkillResult.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class ShareSkillResult final : public Behavior::SharedVariableOf<ShareSkillResult, Reflect::Ref<BaseSkillResult>> {
  REFLECT_CLASS(ShareSkillResult, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
