/*
 * Carries no data: its kind alone makes the scheduler resume the routine in the end-of-frame pass.
 */
#pragma once
#include "engine/routine/YieldInstruction.h"

namespace Engine {

class WaitForEndOfFrame : public YieldInstruction {
  REFLECT_CLASS(WaitForEndOfFrame, YieldInstruction)
 public:
  Kind kind() const override { return Kind::EndOfFrame; }
  static void Bind(Reflect::ClassBuilder<WaitForEndOfFrame>& b) { b.Constructor<>(); }
};

}  // namespace Engine
