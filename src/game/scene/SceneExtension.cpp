#include "game/scene/SceneExtension.h"

namespace Game::Runtime {

void SceneExtension::Bind(Reflect::ClassBuilder<SceneExtension>& b) {
  b.StaticField("ActiveScenePath", &ActiveScenePath);
}

}  // namespace Game::Runtime
