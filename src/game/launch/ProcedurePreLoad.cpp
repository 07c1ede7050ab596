/*
 * Runs the preload stage as a chain of callbacks. Entering subscribes to two preload events and
 * requests the list asset; its paths are queued in the PreLoadComponent, and each completed asset
 * comes back through an event and is routed by folder. The final event sets isDone, which the next
 * OnUpdate turns into the change to ProcedureLua. The load and box callbacks can fire late, so
 * they reach the procedure through a Reflect::Handle and check it first. OnLeave undoes the
 * subscriptions and the failure handler.
 */
#include "game/launch/ProcedurePreLoad.h"

#include <filesystem>
#include <fstream>

#include "engine/device/Application.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/battle/BehaviorAsset.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/launch/PreLoadList.h"
#include "game/script/CryptUtility.h"
#include "game/script/LuaComponent.h"
#include "game/script/PreLoadAllCompleteEventArgs.h"
#include "game/script/PreLoadCompleteEventArgs.h"
#include "game/script/PreLoadComponent.h"
#include "game/script/ProcedureLua.h"
#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"

namespace Game::Runtime {
namespace {

// Route looks for these as substrings of the asset path, so an asset moved elsewhere loses its
// special handling without any error.
constexpr const char* kScriptsFolder = "Assets/Game/BuildResources/LuaScripts";
constexpr const char* kBehaviorFolder = "Assets/Game/BuildResources/behavior";
constexpr const char* kVideosFolder = "Assets/Game/BuildResources/Videos";

// Null when the slot is empty, since the cast keeps a null pointer; OnEnter and OnLeave test for
// that.
PreLoadComponent* preLoad() { return static_cast<PreLoadComponent*>(ClientApp::Component(ClientApp::Slot::PreLoad)); }

bool contains(const std::string& path, const char* part) { return path.find(part) != std::string::npos; }

}  // namespace

void ProcedurePreLoad::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  Framework::EventComponent* events = ClientApp::Event();
  // Returning here leaves nothing subscribed and nothing loading, so no event will set isDone.
  if (events == nullptr || preLoad() == nullptr) {
    Engine::Debug::LogError("preload: the start scene has no event component or no PreLoadComponent");
    return;
  }
  // Both subscriptions come before LoadList, so no completion event can be missed.
  events->Subscribe(PreLoadCompleteEventArgs::EventId(),
                    Framework::EventHandler::Of(this, &ProcedurePreLoad::OnPreLoadComplete));
  events->Subscribe(PreLoadAllCompleteEventArgs::EventId(),
                    Framework::EventHandler::Of(this, &ProcedurePreLoad::OnPreLoadAllComplete));
  Reflect::Handle<ProcedurePreLoad> self(this);
  // The false asks for a retry of the failed assets, not of the list.
  preLoad()->SetFailureHandler([self](const std::string&, const std::string&) {
    if (ProcedurePreLoad* procedure = self.Get()) procedure->AskToRetry(false);
  });
  LoadList();
}

void ProcedurePreLoad::LoadList() {
  // Counted before the request, so the failure callback sees the tries already made: with a limit
  // of 3, failures at counts 1 and 2 load again, and the one at 3 asks the user.
  ++listAttempts_;
  Reflect::Handle<ProcedurePreLoad> self(this);
  ClientApp::Resource()->LoadAsset(
      AssetUtility::GetPreloadFileListPath(),
      [self](const std::string&, Engine::Object* list, const std::any&) {
        if (ProcedurePreLoad* procedure = self.Get()) procedure->OnListLoaded(list);
      },
      [self](const std::string&, const std::string& errorMessage, const std::any&) {
        ProcedurePreLoad* procedure = self.Get();
        if (procedure == nullptr) return;
        if (procedure->listAttempts_ < kListLoadAttempts) {
          procedure->LoadList();
          return;
        }
        Engine::Debug::LogError("preload: " + errorMessage + " (after " + std::to_string(kListLoadAttempts) +
                                " attempts)");
        procedure->AskToRetry(true);
      });
}

void ProcedurePreLoad::OnListLoaded(Engine::Object* list) {
  PreLoadComponent* component = preLoad();
  // An asset that is not text queues no paths, but StartPreLoad still runs.
  if (auto* text = dynamic_cast<Engine::TextAsset*>(list))
    for (const std::string& path : PreLoadList::Parse(text->text())) component->AddPreLoad(path);
  component->StartPreLoad();
  // Only the parsing above reads the list, so it is released as soon as the paths are queued.
  ClientApp::Resource()->UnloadAsset(list);
}

void ProcedurePreLoad::OnPreLoadComplete(Reflect::Object*, Framework::GameEventArgs& e) {
  // The cast relies on this handler being subscribed under PreLoadCompleteEventArgs::EventId()
  // alone.
  auto& loaded = static_cast<PreLoadCompleteEventArgs&>(e);
  if (LoadingUILogic* loading = LoadingUILogic::Instance())
    loading->SetProgress(Lang::GetLang(2006), loaded.Progress, loaded.MaxProgress);
  Route(loaded.AssetName, loaded.Asset.Get());
}

// Warm-up goes by the asset's type, whatever its folder; the folder tests exclude one another, and
// the first match wins. A null asset is ignored, though its progress has already been shown.
void ProcedurePreLoad::Route(const std::string& assetName, Engine::Object* asset) {
  if (asset == nullptr) return;
  if (auto* variants = dynamic_cast<Engine::ShaderVariantCollection*>(asset)) variants->WarmUp();
  auto* text = dynamic_cast<Engine::TextAsset*>(asset);
  if (contains(assetName, kScriptsFolder)) {
    if (text != nullptr) {
      // The bytes belong to the asset, so they must be decrypted before the unload on the next
      // line.
      ClientApp::Lua()->AddScripts(assetName, CryptUtility::DecryptLuaScripts(text->bytes()));
      preLoad()->UnLoadAsset(assetName);
    }
  } else if (contains(assetName, kBehaviorFolder)) {
    // Not unloaded here, because the behavior store is handed the asset itself rather than a copy
    // of its content.
    if (auto* behaviors = static_cast<BehaviorAsset*>(ClientApp::Component(ClientApp::Slot::BehaviorAsset)))
      behaviors->AddPreloadedAsset(assetName, asset);
  } else if (contains(assetName, kVideosFolder)) {
    if (text != nullptr) WriteVideo(assetName, asset);
    // Unloaded even when it was not text and nothing was written.
    preLoad()->UnLoadAsset(assetName);
  }
}

// The cast is sound because Route calls this only after its own dynamic_cast succeeded. The file
// takes the asset's name, not its path, so two videos of the same name share one file and the
// later one wins.
void ProcedurePreLoad::WriteVideo(const std::string& assetName, Engine::Object* asset) {
  namespace fs = std::filesystem;
  auto* text = static_cast<Engine::TextAsset*>(asset);
  const fs::path folder = fs::path(Engine::Application::persistentDataPath()) / "deVideos";
  // With an error_code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path file = folder / text->name();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(text->bytes().data()), static_cast<std::streamsize>(text->bytes().size()));
  // Closing flushes what is still buffered; a failure there sets the stream's fail state, which
  // the check below would miss if it ran first.
  out.close();
  if (error || !out) Engine::Debug::LogError("preload: cannot write the video of " + assetName + " to " + file.string());
}

void ProcedurePreLoad::OnPreLoadAllComplete(Reflect::Object*, Framework::GameEventArgs&) {
  if (LoadingUILogic* loading = LoadingUILogic::Instance()) loading->SetProgress(Lang::GetLang(2007), 1, 1);
  // Only a flag, because the state change needs the procedureOwner that OnUpdate receives and an
  // event handler does not.
  isDone = true;
}

// `list` chooses what Yes repeats: the list request or the failed assets. Without a loading screen
// no question is asked and nothing is retried.
void ProcedurePreLoad::AskToRetry(bool list) {
  LoadingUILogic* loading = LoadingUILogic::Instance();
  if (loading == nullptr) return;
  Reflect::Handle<ProcedurePreLoad> self(this);
  loading->YesNOBox(Lang::GetLang(1011), [self, list](bool yes) {
    // Handled before the handle is checked, so No quits even if the procedure has gone.
    if (!yes) {
      Engine::Application::Quit();
      return;
    }
    ProcedurePreLoad* procedure = self.Get();
    if (procedure == nullptr) return;
    if (list) {
      // Gives the list three new tries. Left at 3, the count would go to 4 and the first failure
      // would ask again at once.
      procedure->listAttempts_ = 0;
      procedure->LoadList();
    } else {
      preLoad()->RetryFailed();
    }
  });
}

void ProcedurePreLoad::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  if (isDone) ChangeState<ProcedureLua>(procedureOwner);
}

void ProcedurePreLoad::OnLeave(Framework::ProcedureOwner& procedureOwner, bool isShutdown) {
  // At shut-down the event component may have gone or dropped its handlers first.
  if (Framework::EventComponent* events = ClientApp::Event()) {
    // Built from the same object and methods as in OnEnter, which is how the event component can
    // match them.
    const auto one = Framework::EventHandler::Of(this, &ProcedurePreLoad::OnPreLoadComplete);
    const auto all = Framework::EventHandler::Of(this, &ProcedurePreLoad::OnPreLoadAllComplete);
    // Checked first also because OnEnter may have returned before subscribing.
    if (events->Check(PreLoadCompleteEventArgs::EventId(), one)) events->Unsubscribe(PreLoadCompleteEventArgs::EventId(), one);
    if (events->Check(PreLoadAllCompleteEventArgs::EventId(), all))
      events->Unsubscribe(PreLoadAllCompleteEventArgs::EventId(), all);
  }
  // An empty function replaces the handler that OnEnter set.
  if (PreLoadComponent* component = preLoad()) component->SetFailureHandler({});
  ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedurePreLoad::Bind(Reflect::ClassBuilder<ProcedurePreLoad>& b) {
  b.Field("isDone", &ProcedurePreLoad::isDone);
}

}  // namespace Game::Runtime
