#pragma once
// A buff put on or taken off the target, with the effect the scripts show for it.
#include <string>
#include <vector>

#include "game/battle/BaseSkillResult.h"

namespace Game::Runtime {

class BuffAddOrRemoveSkillResult : public BaseSkillResult {
  REFLECT_CLASS(BuffAddOrRemoveSkillResult, BaseSkillResult)
 public:
  BuffAddOrRemoveSkillResult() { resultType = ResultType::BuffAddOrRemove; }
  int Type = 0;
  std::string action;
  Reflect::Ref<EntityData> effect;
  std::string childName;
  std::vector<int> removeIDs;

  static void Bind(Reflect::ClassBuilder<BuffAddOrRemoveSkillResult>& b) { b.Field("Type", &BuffAddOrRemoveSkillResult::Type)
        .Field("action", &BuffAddOrRemoveSkillResult::action)
        .Field("effect", &BuffAddOrRemoveSkillResult::effect)
        .Field("childName", &BuffAddOrRemoveSkillResult::childName)
        .Field("removeIDs", &BuffAddOrRemoveSkillResult::removeIDs)
        .Constructor<>(); }
};

}  // namespace Game::Runtime
