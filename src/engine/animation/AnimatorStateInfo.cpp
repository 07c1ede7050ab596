/*
 * Answers name checks on a state snapshot by hash and exposes its fields to reflection as
 * read-only.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

bool AnimatorStateInfo::IsName(const std::string& name) const {
  // Names are compared by hash alone, so a different name with an equal hash would also match.
  int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

void AnimatorStateInfo::Bind(Reflect::ClassBuilder<AnimatorStateInfo>& b) {
  b.Constructor<>();
  // nameHash is a second name for fullPathHash, not for the short one.
  b.ReadOnlyField("shortNameHash", &AnimatorStateInfo::shortNameHash)
      .ReadOnlyField("fullPathHash", &AnimatorStateInfo::fullPathHash)
      .ReadOnlyField("nameHash", &AnimatorStateInfo::fullPathHash)
      .ReadOnlyField("normalizedTime", &AnimatorStateInfo::normalizedTime)
      .ReadOnlyField("length", &AnimatorStateInfo::length)
      .ReadOnlyField("speed", &AnimatorStateInfo::speed)
      .ReadOnlyField("loop", &AnimatorStateInfo::loop)
      .Method("IsName", &AnimatorStateInfo::IsName, {"name"});
}

}  // namespace Engine
