#pragma once
// The resource mode that reads the pack shipped with the application:
// initialises the resources, shows the version and moves on to preloading
// once the resources are ready. A pack that cannot be read asks whether to
// try again (No quits).
#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

class ProcedurePackageMode : public ProcedureBase {
  REFLECT_CLASS(ProcedurePackageMode, ProcedureBase)
 public:
  bool UseNative() const override { return false; }

  bool IsDone = false;

  static void Bind(Reflect::ClassBuilder<ProcedurePackageMode>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

 private:
  void InitResources();

  bool failed_ = false;
};

}  // namespace Game::Runtime
