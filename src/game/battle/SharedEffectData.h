/*
 * Makes a reference to one effect description usable as a tree variable; the template supplies the
 * constructors, and reflection names SharedVariable as base.
 */
#pragma once
// A shared effect to play.
#include "game/battle/EffectData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedEffectData final : public Behavior::SharedVariableOf<SharedEffectData, Reflect::Ref<EffectData>> {
  REFLECT_CLASS(SharedEffectData, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
