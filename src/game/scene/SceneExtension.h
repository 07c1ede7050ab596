#pragma once
// Scene operations for scripts; the path of the game scene that is active.
#include <string>

#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class SceneExtension {
 public:
  // The start scene's path whenever no game scene is active.
  static inline std::string ActiveScenePath = "Assets/Game/Start.unity";

  static void Bind(Reflect::ClassBuilder<SceneExtension>& b);
};

}  // namespace Game::Runtime
