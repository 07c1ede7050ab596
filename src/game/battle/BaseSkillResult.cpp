/*
 * Gives scripts a skill result as its concrete class, and binds the base record's fields. The
 * as... accessors share one helper that tests the object's class and leaves resultType out of it.
 */
#include "game/battle/BaseSkillResult.h"

#include "game/battle/AngerSkillResult.h"
#include "game/battle/BuffAddOrRemoveSkillResult.h"
#include "game/battle/DamageSkillResult.h"
#include "game/battle/StateSkillResult.h"

namespace Game::Runtime {
namespace {

// By class: a base record that only says Damage has no HP to show.
template <class Kind>
Reflect::Ref<Kind> view(const BaseSkillResult& result) {
  // The class test has to come before the cast, which checks nothing itself. A plain
  // BaseSkillResult with resultType set to Anger therefore still gives none from asAnger.
  if (!result.GetType().IsA(Kind::StaticType())) return nullptr;
  // The accessors are const but the reference is not, hence the const_cast. It refers to this same
  // record, so a change made through it shows in the original.
  return Reflect::Ref<Kind>(static_cast<Kind*>(const_cast<BaseSkillResult*>(&result)));
}

}  // namespace

Reflect::Ref<DamageSkillResult> BaseSkillResult::asDamage() const { return view<DamageSkillResult>(*this); }
Reflect::Ref<AngerSkillResult> BaseSkillResult::asAnger() const { return view<AngerSkillResult>(*this); }
Reflect::Ref<StateSkillResult> BaseSkillResult::asState() const { return view<StateSkillResult>(*this); }
Reflect::Ref<BuffAddOrRemoveSkillResult> BaseSkillResult::asBuff() const {
  return view<BuffAddOrRemoveSkillResult>(*this);
}

void BaseSkillResult::Bind(Reflect::ClassBuilder<BaseSkillResult>& b) {
  b.Field("pid", &BaseSkillResult::pid)
      .Field("resultType", &BaseSkillResult::resultType)
      .Field("targetEffect", &BaseSkillResult::targetEffect)
      .Property("asDamage", &BaseSkillResult::asDamage)
      .Property("asAnger", &BaseSkillResult::asAnger)
      .Property("asState", &BaseSkillResult::asState)
      .Property("asBuff", &BaseSkillResult::asBuff)
      .Constructor<>();
}

}  // namespace Game::Runtime
