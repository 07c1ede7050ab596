#pragma once
// A procedure: one state of the procedure machine, whose owner is the procedure
// manager. Procedures are registered classes, so the procedure component can
// create them from the type names its scene gives it.
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"

namespace Framework {

class ProcedureManager;
using ProcedureOwner = Fsm<ProcedureManager>;

class ProcedureBase : public FsmState<ProcedureManager> {
  REFLECT_CLASS(ProcedureBase, FsmStateBase)

 public:
  static void Bind(Reflect::ClassBuilder<ProcedureBase>& b);
};

}  // namespace Framework
