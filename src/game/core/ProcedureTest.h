#pragma once
// A procedure that does nothing and never changes state: the entrance of a
// start scene that runs no start-up chain.
#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

class ProcedureTest : public ProcedureBase {
  REFLECT_CLASS(ProcedureTest, ProcedureBase)
 public:
  bool UseNative() const override { return true; }

  static void Bind(Reflect::ClassBuilder<ProcedureTest>&) {}
};

}  // namespace Game::Runtime
