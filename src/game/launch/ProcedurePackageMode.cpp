/*
 * Initialises the packaged resources and moves on to preloading when that is done. The callbacks
 * only record the outcome in IsDone or failed_; OnUpdate acts on it, since it has the procedure
 * owner needed for a state change. A failure leads to a dialog that either quits or starts the
 * initialisation again.
 */
#include "game/launch/ProcedurePackageMode.h"

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/ClientApp.h"
#include "game/launch/ProcedurePreLoad.h"
#include "game/launch/VersionText.h"
#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"

namespace Game::Runtime {

void ProcedurePackageMode::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  InitResources();
  ClientApp::Version = VersionText::Underscored(Engine::Application::version());
  if (LoadingUILogic* loading = LoadingUILogic::Instance()) loading->SetVer("ver." + *ClientApp::Version);
}

void ProcedurePackageMode::InitResources() {
  // The callbacks may outlive the procedure, so they go through a handle and do nothing to it once
  // it is gone.
  Reflect::Handle<ProcedurePackageMode> self(this);
  ClientApp::Resource()->InitResources(
      [self] {
        if (ProcedurePackageMode* procedure = self.Get()) procedure->IsDone = true;
      },
      [self](const std::string& errorMessage) {
        // Logged before the handle check, so the error is reported even if the procedure no longer
        // exists.
        Engine::Debug::LogError("ProcedurePackageMode: " + errorMessage);
        if (ProcedurePackageMode* procedure = self.Get()) procedure->failed_ = true;
      });
}

void ProcedurePackageMode::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  if (failed_) {
    // Cleared first so that one failure opens one dialog; a failed retry sets it again.
    failed_ = false;
    Reflect::Handle<ProcedurePackageMode> self(this);
    if (LoadingUILogic* loading = LoadingUILogic::Instance())
      loading->YesNOBox(Lang::GetLang(1011), [self](bool yes) {
        if (!yes) {
          Engine::Application::Quit();
          return;
        }
        if (ProcedurePackageMode* procedure = self.Get()) procedure->InitResources();
      });
  }
  // Stays false after a failure, which keeps the procedure here until a retry succeeds.
  if (IsDone) ChangeState<ProcedurePreLoad>(procedureOwner);
}

void ProcedurePackageMode::Bind(Reflect::ClassBuilder<ProcedurePackageMode>& b) {
  b.Field("IsDone", &ProcedurePackageMode::IsDone);
}

}  // namespace Game::Runtime
