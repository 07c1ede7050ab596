#include "game/update/UpdateTypes.h"

#include "game/update/ResourceExtension.h"
#include "game/update/ResourceVersionInfo.h"
#include "game/update/ResourceVersionInfoMessage.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterUpdateTypes() {
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<ResourceVersionInfoMessage>(ns, "ResourceVersionInfoMessage");
  Reflect::Registry::Register<ResourceVersionInfo>(ns, "ResourceVersionInfo");
  Reflect::Registry::Register<ResourceExtension>(ns, "ResourceExtension");
}

}  // namespace Game::Runtime
