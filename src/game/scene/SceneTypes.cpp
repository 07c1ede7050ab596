#include "game/scene/SceneTypes.h"

#include "game/core/ClientApp.h"
#include "game/scene/SceneExtension.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterSceneTypes() {
  Reflect::Registry::Register<SceneExtension>("Game.Runtime", "SceneExtension");
  // The application root starts every run on the start scene.
  ClientApp::AddAwakeHook(+[] { SceneExtension::ActiveScenePath = "Assets/Game/Start.unity"; });
}

}  // namespace Game::Runtime
