/*
 * Boots the client's start scene inside a test process, steps it frame by frame and looks inside
 * it. The constructor sets engine-wide state, loads the scene from text and then configures the
 * components that scene created, so the load has to come before those lookups. The waiting methods
 * advance the one player and poll a condition, while the static helpers reach whatever loading
 * screen is open at the time of the call. Teardown swaps in an empty scene and runs a frame before
 * it unloads resources and shuts the stage down.
 */
#include "StartUpChain.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/ClientLayers.h"
#include "game/core/BuildConfig.h"
#include "game/script/LuaComponent.h"
#include "game/core/ClientApp.h"
#include "lua/LuaEnv.h"
#include "game/ui/UINativeComponent.h"
#include "game/update/LoadingUILogic.h"
#include "support/PlayerFrames.h"
#include "uikit/Controller.h"
#include "uikit/EventContext.h"
#include "uikit/GComponent.h"
#include "uikit/Stage.h"

namespace TestSupport {

StartUpChain::StartUpChain(bool withNativeUI, const char* entrance) {
  Game::Runtime::RegisterClientLayers();
  Engine::Screen::SetSize(720, 1280);
  Engine::Application::SetPersistentDataPath(persistent_.Path().string());
  Engine::Application::SetVersion(Game::Runtime::BuildConfig::Current().AppVersion());
  const std::string resources = std::string(GAME_SOURCE_DIR) + "/src/app/resources";
  Engine::Resources::SetRoot(resources);
  std::ifstream in(resources + "/Assets/Game/Start.unity");
  // A file that cannot be opened gives an empty string here and raises nothing, so the failure is
  // not noticed at this line.
  const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Engine::SceneManager::LoadSceneFromText(scene, "Assets/Game/Start.unity");
  Framework::GameEntry::GetComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
  Framework::GameEntry::GetComponent<Framework::ResourceComponent>()->SetEditorResourcePath(content_.Path().string());
  Framework::GameEntry::GetComponent<Framework::ProcedureComponent>()->SetEntranceProcedure(entrance);
  // Removes the whole game object that carries the component, before this fixture has run its
  // first frame.
  if (!withNativeUI)
    Engine::Object::DestroyImmediate(
        Framework::GameEntry::GetComponent<Game::Runtime::UINativeComponent>()->gameObject());
}

StartUpChain::~StartUpChain() {
  // The start scene cannot be unloaded while it is the only one: an empty scene replaces it.
  Engine::SceneManager::LoadSceneFromText(R"({"name": "Empty", "objects": []})", "Empty.unity");
  player_.RunFrame();
  Engine::Resources::UnloadAll();
  UIKit::Stage::Shutdown();
  // Reachability is engine-wide, so a value set by one test would carry over into the next without
  // this.
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

std::string StartUpChain::ScriptGlobal(const std::string& name) {
  auto* lua = Game::Runtime::ClientApp::Lua();
  if (lua == nullptr || lua->Env() == nullptr) return "";
  return lua->Env()->Global<std::string>(name);
}

std::string StartUpChain::Current() const {
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  // Having no procedure yet counts as "", so RunUntilIn keeps running frames instead of failing
  // before the first one is entered.
  if (procedures == nullptr || procedures->CurrentProcedure() == nullptr) return "";
  return procedures->CurrentProcedure()->GetType().FullName();
}

bool StartUpChain::RunUntilIn(const std::string& typeName) {
  // The name must match in full, namespace included, as in "Game.Runtime.ProcedureLaunch". A
  // procedure entered and left between two checks goes unnoticed.
  return PlayerFrames::RunUntil(player_, [&] { return Current() == typeName; });
}

bool StartUpChain::RunUntil(const std::function<bool()>& done) { return PlayerFrames::RunUntil(player_, done); }

void StartUpChain::RunFrames(int count) { PlayerFrames::Run(player_, count); }

Game::Runtime::LoadingUILogic* StartUpChain::Loading() { return Game::Runtime::LoadingUILogic::Instance(); }

UIKit::GObject* StartUpChain::Element(const std::string& path) {
  if (Loading() == nullptr) throw std::logic_error("the loading screen is not open");
  return static_cast<UIKit::GComponent*>(Loading()->MainWin.Get())->GetChildByPath(path);
}

std::string StartUpChain::Text(const std::string& path) { return Element(path)->text(); }

int StartUpChain::Page(const std::string& component) {
  // The cast is unchecked: `component` has to name a GComponent that has a controller called "c1".
  return static_cast<UIKit::GComponent*>(Element(component))->GetController("c1")->selectedIndex();
}

void StartUpChain::Click(const std::string& path) {
  UIKit::EventContext context;
  // The element is both sender and initiator, as if the event had started on it. The listeners are
  // called directly, without pointer input.
  context.sender = context.initiator = Element(path);
  Element(path)->onClick().Call(context);
}

}  // namespace TestSupport
