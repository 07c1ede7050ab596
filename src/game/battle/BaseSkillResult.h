#pragma once
// One result of a skill, made and filled by the scripts: the entity it applies
// to, its kind and the effect the scripts show on the target. The core reads
// only `pid` and `resultType`.
#include "game/battle/EntityData.h"
#include "game/battle/ResultType.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class AngerSkillResult;
class BuffAddOrRemoveSkillResult;
class DamageSkillResult;
class StateSkillResult;

class BaseSkillResult : public Reflect::RefCounted {
  REFLECT_CLASS(BaseSkillResult, Reflect::RefCounted)
 public:
  int pid = 0;
  ResultType resultType = ResultType::Damage;
  Reflect::Ref<EntityData> targetEffect;

  // The record as its kind's class; none when it is of another kind.
  Reflect::Ref<DamageSkillResult> asDamage() const;
  Reflect::Ref<AngerSkillResult> asAnger() const;
  Reflect::Ref<StateSkillResult> asState() const;
  Reflect::Ref<BuffAddOrRemoveSkillResult> asBuff() const;

  static void Bind(Reflect::ClassBuilder<BaseSkillResult>& b);
};

}  // namespace Game::Runtime
