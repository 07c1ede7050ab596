#include "game/scene/SceneTypes.h"

#include "game/scene/SceneExtension.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterSceneTypes() { Reflect::Registry::Register<SceneExtension>("Game.Runtime", "SceneExtension"); }

}  // namespace Game::Runtime
