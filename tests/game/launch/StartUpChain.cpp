#include "StartUpChain.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/ClientLayers.h"
#include "game/ui/UINativeComponent.h"
#include "game/update/LoadingUILogic.h"
#include "support/PlayerFrames.h"
#include "uikit/Controller.h"
#include "uikit/EventContext.h"
#include "uikit/GComponent.h"
#include "uikit/Stage.h"

namespace TestSupport {

StartUpChain::StartUpChain(bool withNativeUI) {
  Game::Runtime::RegisterClientLayers();
  Engine::Screen::SetSize(720, 1280);
  Engine::Application::SetPersistentDataPath(persistent_.Path().string());
  const std::string resources = std::string(GAME_SOURCE_DIR) + "/src/app/resources";
  Engine::Resources::SetRoot(resources);
  std::ifstream in(resources + "/Assets/Game/Start.unity");
  const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Engine::SceneManager::LoadSceneFromText(scene, "Assets/Game/Start.unity");
  Framework::GameEntry::GetComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
  Framework::GameEntry::GetComponent<Framework::ResourceComponent>()->SetEditorResourcePath(content_.Path().string());
  Framework::GameEntry::GetComponent<Framework::ProcedureComponent>()->SetEntranceProcedure(
      "Game.Runtime.ProcedureLaunch");
  if (!withNativeUI)
    Engine::Object::DestroyImmediate(
        Framework::GameEntry::GetComponent<Game::Runtime::UINativeComponent>()->gameObject());
}

StartUpChain::~StartUpChain() {
  Engine::SceneManager::UnloadScene(Engine::SceneManager::GetActiveScene());
  player_.RunFrame();
  Engine::Resources::UnloadAll();
  UIKit::Stage::Shutdown();
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

std::string StartUpChain::Current() const {
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  if (procedures == nullptr || procedures->CurrentProcedure() == nullptr) return "";
  return procedures->CurrentProcedure()->GetType().FullName();
}

bool StartUpChain::RunUntilIn(const std::string& typeName, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (Current() == typeName) return true;
    player_.RunFrame();
  }
  return Current() == typeName;
}

void StartUpChain::RunFrames(int count) { PlayerFrames::Run(player_, count); }

Game::Runtime::LoadingUILogic* StartUpChain::Loading() { return Game::Runtime::LoadingUILogic::Instance(); }

UIKit::GObject* StartUpChain::Element(const std::string& path) {
  if (Loading() == nullptr) throw std::logic_error("the loading screen is not open");
  return static_cast<UIKit::GComponent*>(Loading()->MainWin.Get())->GetChildByPath(path);
}

std::string StartUpChain::Text(const std::string& path) { return Element(path)->text(); }

int StartUpChain::Page(const std::string& component) {
  return static_cast<UIKit::GComponent*>(Element(component))->GetController("c1")->selectedIndex();
}

void StartUpChain::Click(const std::string& path) {
  UIKit::EventContext context;
  context.sender = context.initiator = Element(path);
  Element(path)->onClick().Call(context);
}

}  // namespace TestSupport
