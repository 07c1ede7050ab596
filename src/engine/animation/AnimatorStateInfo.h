#pragma once
// The state a layer of an animator is in: its hashes (Animator.StringToHash of
// the state's name, and of "<layer name>.<state name>"), its time in units of
// its length (the integer part counts the loops done), its length in seconds
// and whether it loops. All zero when there is no state.
#include "reflect/Convert.h"

namespace Engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  float normalizedTime = 0;
  float length = 0;
  float speed = 0;
  bool loop = false;

  // Whether `name` is the state's name or its full path.
  bool IsName(const std::string& name) const;

  static void Bind(Reflect::ClassBuilder<AnimatorStateInfo>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::AnimatorStateInfo);
