#include "game/update/UpdateTypes.h"

#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterUpdateTypes() {
  Reflect::Registry::Register<Lang>("Game.Runtime", "Lang");
  Reflect::Registry::Register<LoadingUILogic>("Game.Runtime", "LoadingUILogic");
}

}  // namespace Game::Runtime
