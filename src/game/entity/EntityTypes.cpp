#include "game/entity/EntityTypes.h"

#include "game/entity/WebRequestEvent.h"
#include "game/entity/WebRequestEventRegister.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterEntityTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<WebRequestEvent>(ns, "WebRequestEvent");
  Registry::Register<WebRequestEventRegister>(ns, "WebRequestEventRegister");
}

}  // namespace Game::Runtime
