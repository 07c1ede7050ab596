/*
 * Records and displays the application version on entry, then hands over to preloading without any
 * resource initialisation of its own.
 */
#include "game/launch/ProcedureEditorMode.h"

#include "engine/device/Application.h"
#include "game/core/ClientApp.h"
#include "game/launch/ProcedurePreLoad.h"
#include "game/launch/VersionText.h"
#include "game/update/LoadingUILogic.h"

namespace Game::Runtime {

void ProcedureEditorMode::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  const std::string& version = Engine::Application::version();
  // The stored version is the converted text, while the label below shows the unconverted one
  // followed by the generic version.
  ClientApp::Version = VersionText::Underscored(version);
  if (LoadingUILogic* loading = LoadingUILogic::Instance())
    loading->SetVer("ver." + version + "." + ClientApp::GenericVersion());
}

void ProcedureEditorMode::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                   float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  // Unconditional, so this procedure lasts until its first update only.
  ChangeState<ProcedurePreLoad>(procedureOwner);
}

}  // namespace Game::Runtime
