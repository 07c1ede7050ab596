/*
 * Builds the scene that the battle tests run in and turns JSON texts into registered behavior
 * assets. SetUp puts the components on one framework object, adds the application root, steps one
 * frame and only then starts Lua. Preload relies on the asset component that SetUp stores, so a
 * derived fixture has to run this SetUp before it preloads anything.
 */
#include "BattleFixture.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"

namespace Game::Runtime {

void BattleFixture::SetUp() {
  Engine::SceneManager::CreateScene("Start");
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Framework::BaseComponent>();
  framework->AddComponent<Framework::EventComponent>();
  lua = framework->AddComponent<LuaComponent>();
  framework->AddComponent<TimerComponent>();
  assets = framework->AddComponent<BehaviorAsset>();
  (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  player.RunFrame();
  lua->InitLua();
}

std::string BattleFixture::Preload(const std::string& name, const std::string& json) {
  std::string key = "Assets/Game/BuildResources/behavior/" + name + ".asset";
  // This asset is a local that is gone when Preload returns, while tests use the behavior
  // afterwards, so registration has to take what it needs from it during the call.
  Engine::TextAsset text(name, Reflect::Bytes(json.begin(), json.end()));
  // A refusal is recorded as a test failure but doesn't stop the test; the key is returned either
  // way.
  EXPECT_TRUE(assets->AddPreloadedAsset(key, &text)) << key;
  return key;
}

}  // namespace Game::Runtime
