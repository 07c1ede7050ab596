/*
 * Registers the scene classes under one namespace, ties the Scene slot to its component type and
 * resets the recorded active scene in an awake hook.
 */
#include "game/scene/SceneTypes.h"

#include "framework/scene/SceneComponent.h"
#include "game/core/ClientApp.h"
#include "game/scene/SceneExtension.h"
#include "game/scene/SceneLoadEvent.h"
#include "game/scene/SceneLoadEventRegister.h"
#include "game/scene/SceneLogic.h"
#include "game/scene/SceneLuaData.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterSceneTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<SceneLuaData>(ns, "SceneLuaData");
  Registry::Register<SceneLoadEvent>(ns, "SceneLoadEvent");
  Registry::Register<SceneLogic>(ns, "SceneLogic");
  Registry::Register<SceneLoadEventRegister>(ns, "SceneLoadEventRegister");
  Registry::Register<SceneExtension>(ns, "SceneExtension");
  // SceneExtension casts this slot's component to SceneComponent without a check, so the type
  // given here and that cast must change together.
  ClientApp::RegisterSlot<ClientApp::Slot::Scene, Framework::SceneComponent>();
  // The application root starts every run on the start scene.
  ClientApp::AddAwakeHook(+[] { SceneExtension::ActiveScenePath = SceneExtension::kStartScenePath; });
}

}  // namespace Game::Runtime
