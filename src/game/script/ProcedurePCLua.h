#pragma once
// The desktop development entry: fills the script store from plain files in
// the working directory's "LuaScripts/" folder, listed in its
// "prefileList.bytes", then hands over to ProcedureLua.
#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

class ProcedurePCLua : public ProcedureBase {
  REFLECT_CLASS(ProcedurePCLua, ProcedureBase)
 public:
  bool UseNative() const override { return true; }

  bool isDone = false;

  static void Bind(Reflect::ClassBuilder<ProcedurePCLua>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

 private:
  static void AddListedScripts();
};

}  // namespace Game::Runtime
