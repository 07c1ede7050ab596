#pragma once
// The program's procedure base: every start-up procedure says whether it runs
// with the native (built-in) UI; scripts read it.
#include "framework/procedure/ProcedureBase.h"

namespace Game::Runtime {

class ProcedureBase : public Framework::ProcedureBase {
  REFLECT_CLASS(ProcedureBase, Framework::ProcedureBase)
 public:
  virtual bool UseNative() const = 0;

  static void Bind(Reflect::ClassBuilder<ProcedureBase>& b);
};

}  // namespace Game::Runtime
