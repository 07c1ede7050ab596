/*
 * Tells the scheduler to resume a routine after the next physics step; its kind is all it adds.
 */
#pragma once
#include "engine/routine/YieldInstruction.h"

namespace Engine {

class WaitForFixedUpdate : public YieldInstruction {
  REFLECT_CLASS(WaitForFixedUpdate, YieldInstruction)
 public:
  Kind kind() const override { return Kind::FixedUpdate; }
  static void Bind(Reflect::ClassBuilder<WaitForFixedUpdate>& b) { b.Constructor<>(); }
};

}  // namespace Engine
