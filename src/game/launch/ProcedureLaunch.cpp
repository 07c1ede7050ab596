/*
 * Runs the start-up sequence as a small state machine polled from OnUpdate. Entry opens the
 * loading form and creates the groups; once the loading screen's instance exists, SDK
 * initialisation starts. Its callback only sets IsInit and sdkError, and the next update reads
 * them to offer a retry or to change to the procedure of the resource mode. Dialog and SDK
 * callbacks hold a handle to the procedure and check it before use, as they may run after it is
 * gone.
 */
#include "game/launch/ProcedureLaunch.h"

#include <array>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientApp.h"
#include "game/launch/ProcedureEditorMode.h"
#include "game/launch/ProcedurePackageMode.h"
#include "game/sdk/OrvoSdkHelper.h"
#include "game/ui/UINativeComponent.h"
#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"
#include "reflect/Registry.h"
#include "uikit/UIContentScaler.h"

namespace Game::Runtime {
namespace {

struct UIGroupSetting {
  const char* name;
  int depth;
};
// The rows are not sorted by depth: HeadBar is lowest at -10000 and Cloud highest at 600. Keep the
// array size equal to the number of rows, since a larger size would add an entry with a null name.
constexpr std::array<UIGroupSetting, 12> kUIGroups = {{{"Package", -1},
                                                       {"Battle", 20},
                                                       {"UI", 50},
                                                       {"Main", 100},
                                                       {"Box", 200},
                                                       {"WaitBox", 300},
                                                       {"HeadBar", -10000},
                                                       {"Border", 400},
                                                       {"Broadcast", 500},
                                                       {"Tips", 550},
                                                       {"Guide", 580},
                                                       {"Cloud", 600}}};

struct EntityGroupSetting {
  const char* name;
  int instanceCapacity;
};
// Only the instance capacity differs between the groups; release interval, expiry time and
// priority are the shared constants below.
constexpr std::array<EntityGroupSetting, 15> kEntityGroups = {
    {{"ShowActor2", 1}, {"ShowActor", 5}, {"Player", 3}, {"Camera", 3},  {"Monster", 20},
     {"Equip", 1},      {"Effect", 50},   {"UIEffect", 50}, {"Pet", 30}, {"Friend", 18},
     {"TDPet", 10},     {"TDMonster", 20}, {"Light", 1},  {"MainCamera", 1}, {"loadingModel", 1}}};
constexpr float kInstanceAutoReleaseInterval = 60;
constexpr float kInstanceExpireTime = 60;
constexpr int kInstancePriority = 100;

}  // namespace

void ProcedureLaunch::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  UIKit::UIContentScaler::SetContentScaleFactor(720, 1280, UIKit::ScreenMatchMode::MatchWidthOrHeight);
  // The cast is unchecked, so this slot must hold a UINativeComponent or nothing.
  if (auto* native = static_cast<UINativeComponent*>(ClientApp::Component(ClientApp::Slot::UINative)))
    native->OpenUIForm(AssetUtility::GetNativeUIPath("loading_1000"));
  else
    Engine::Debug::LogError("ProcedureLaunch: the start scene holds no native UI component for the loading screen");
  // Runs even if the loading form could not be opened.
  CreateGroups();
}

// Each component is handled on its own; one that is absent is skipped and the others still get
// their groups.
void ProcedureLaunch::CreateGroups() {
  if (Framework::UIComponent* ui = ClientApp::UI())
    for (const UIGroupSetting& g : kUIGroups) ui->AddUIGroup(g.name, g.depth);
  if (auto* entities = Framework::GameEntry::GetComponent<Framework::EntityComponent>())
    for (const EntityGroupSetting& g : kEntityGroups)
      entities->AddEntityGroup(g.name, kInstanceAutoReleaseInterval, g.instanceCapacity, kInstanceExpireTime,
                               kInstancePriority);
  if (auto* sounds = Framework::GameEntry::GetComponent<Framework::SoundComponent>())
    sounds->AddSoundGroup("EffectMusic", true, false, 0.3f, 20);
}

void ProcedureLaunch::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                               float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  // The loading screen may appear some updates after it was requested. IsUIOpen is set before the
  // call so that later updates do not start the SDK again.
  if (LoadingUILogic::Instance() != nullptr && !IsUIOpen) {
    IsUIOpen = true;
    SDKInit();
  }
  // Waits here until the SDK callback has set IsInit.
  if (!IsUIOpen || !IsInit) return;
  if (sdkError) {
    // Makes the following updates return early, so the dialog is opened once per failure. A retry
    // sets the flag again when it finishes.
    IsInit = false;
    Reflect::Handle<ProcedureLaunch> self(this);
    LoadingUILogic::Instance()->YesNOBox(Lang::GetLang(1011), [self](bool yes) {
      if (!yes) {
        Engine::Application::Quit();
        return;
      }
      if (ProcedureLaunch* launch = self.Get()) launch->SDKInit();
    });
    return;
  }
  // Called on every update until a state change succeeds, so it has to tolerate repetition.
  ChooseResourceMode(procedureOwner);
}

void ProcedureLaunch::ChooseResourceMode(Framework::ProcedureOwner& procedureOwner) {
  // The editor setting takes precedence; the resource component's mode is not even read then.
  if (Framework::BaseComponent* base = ClientApp::Base(); base != nullptr && base->EditorResourceMode()) {
    ChangeState<ProcedureEditorMode>(procedureOwner);
    return;
  }
  Framework::ResourceComponent* resources = ClientApp::Resource();
  if (resources == nullptr) return;
  if (resources->GetResourceMode() == Framework::ResourceMode::Package) {
    ChangeState<ProcedurePackageMode>(procedureOwner);
  } else if (resources->GetResourceMode() == Framework::ResourceMode::Updatable) {
    // The procedure is found by name, so this code needs no compile-time knowledge of its class.
    // It must be registered and also be among those the procedure component runs.
    const Reflect::TypeInfo* updatable = Reflect::Registry::Find(kUpdatableModeProcedure);
    if (updatable != nullptr && ClientApp::Procedure()->HasProcedure(*updatable)) {
      ChangeState(procedureOwner, *updatable);
    } else if (!missingModeLogged_) {
      // This branch is reached again on every update, so the flag limits the error to one log
      // entry.
      missingModeLogged_ = true;
      Engine::Debug::LogError(std::string("ProcedureLaunch: updatable mode needs the procedure ") +
                              kUpdatableModeProcedure + ", which the procedure component does not run");
    }
  }
}

// Starts or restarts SDK initialisation; called from OnUpdate, from the retry dialogs and through
// reflection. The outcome arrives in a callback, so returning from here says nothing about
// success.
void ProcedureLaunch::SDKInit() {
  LoadingUILogic* loading = LoadingUILogic::Instance();
  if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
    Reflect::Handle<ProcedureLaunch> self(this);
    // When offline, the SDK is not started and neither flag is touched; confirming the box runs
    // the whole check again.
    if (loading != nullptr)
      loading->OKBox(Lang::GetLang(1000), [self] {
        if (ProcedureLaunch* launch = self.Get()) launch->SDKInit();
      });
    return;
  }
  // Reset before Init, so a result is not overwritten even if the callback runs inside that call.
  // It also drops the outcome of an earlier attempt.
  IsInit = false;
  sdkError = false;
  if (loading != nullptr) loading->ShowWait(true);
  Reflect::Handle<ProcedureLaunch> self(this);
  const BuildConfig& config = BuildConfig::Current();
  OrvoSDK::OrvoSdkHelper::GetInstance()->Init(config.SdkGameId(), config.SdkAppKey(), [self](int result) {
    ProcedureLaunch* launch = self.Get();
    if (launch == nullptr) return;
    launch->IsInit = true;
    // Zero means success and any other value an error: 0 lets the next update choose the resource
    // mode, while 3 makes it show the retry dialog.
    launch->sdkError = result != 0;
    if (launch->sdkError) Engine::Debug::LogError("OrvoSDK 初始化异常!!");
    // The screen is fetched again rather than captured, because it may have been closed or
    // replaced while the SDK was working.
    if (LoadingUILogic* shown = LoadingUILogic::Instance()) shown->ShowWait(false);
  });
}

// Exposes the progress flags along with SDKInit, so reflected code can read or change the values
// that OnUpdate branches on.
void ProcedureLaunch::Bind(Reflect::ClassBuilder<ProcedureLaunch>& b) {
  b.Field("IsInit", &ProcedureLaunch::IsInit)
      .Field("sdkError", &ProcedureLaunch::sdkError)
      .Field("IsUIOpen", &ProcedureLaunch::IsUIOpen)
      .Field("init_result", &ProcedureLaunch::init_result)
      .Method("SDKInit", &ProcedureLaunch::SDKInit);
}

}  // namespace Game::Runtime
