#pragma once
// The entrance procedure: prepares the UI, entity and sound groups, opens the
// loading screen, initialises the platform SDK once the screen exists, then
// leaves for the resource mode's procedure.
#include <string>

#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

class ProcedureLaunch : public ProcedureBase {
  REFLECT_CLASS(ProcedureLaunch, ProcedureBase)
 public:
  static constexpr const char* kUpdatableModeProcedure = "Game.Runtime.ProcedureUpdatableMode";

  bool UseNative() const override { return true; }

  bool IsInit = false;
  bool sdkError = false;
  bool IsUIOpen = false;
  std::string init_result;

  void SDKInit();

  static void Bind(Reflect::ClassBuilder<ProcedureLaunch>& b);

 protected:
  void OnEnter(Framework::ProcedureOwner& procedureOwner) override;
  void OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

 private:
  static void CreateGroups();
  void ChooseResourceMode(Framework::ProcedureOwner& procedureOwner);

  bool missingModeLogged_ = false;
};

}  // namespace Game::Runtime
