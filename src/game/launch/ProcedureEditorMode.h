#pragma once
// The resource mode that reads the content folder's loose files: shows the
// version and moves on to preloading on its first update.
#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

class ProcedureEditorMode : public ProcedureBase {
  REFLECT_CLASS(ProcedureEditorMode, ProcedureBase)
 public:
  bool UseNative() const override { return false; }

  static void Bind(Reflect::ClassBuilder<ProcedureEditorMode>&) {}

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Game::Runtime
