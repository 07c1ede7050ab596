#pragma once
// The last start-up procedure: installs the script loader, runs the main
// module and from then on drives the scripts' per-frame update.
#include "game/core/ProcedureBase.h"
#include "lua/Function.h"

namespace Game::Runtime {

class ProcedureLua : public ProcedureBase {
  REFLECT_CLASS(ProcedureLua, ProcedureBase)
 public:
  bool UseNative() const override { return true; }

  bool isDone = false;
  Lua::Function<void(float, float)> luaOnUpdate;

  static void Bind(Reflect::ClassBuilder<ProcedureLua>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Game::Runtime
