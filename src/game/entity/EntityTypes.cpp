#include "game/entity/EntityTypes.h"

#include "framework/entity/EntityComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/BecameEvent.h"
#include "game/entity/DefaultEntityLogic.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "game/entity/EntityLuaData.h"
#include "game/entity/WebRequestEvent.h"
#include "game/entity/WebRequestEventRegister.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterEntityTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<WebRequestEvent>(ns, "WebRequestEvent");
  Registry::Register<WebRequestEventRegister>(ns, "WebRequestEventRegister");
  Registry::Register<EntityLuaData>(ns, "EntityLuaData");
  Registry::Register<BecameEvent>(ns, "BecameEvent");
  Registry::Register<EntityLogic>(ns, "EntityLogic");
  Registry::Register<DefaultEntityLogic>(ns, "DefaultEntityLogic");
  Registry::Register<EntityExtension>(ns, "EntityExtension");
  ClientApp::RegisterSlot(ClientApp::Slot::Entity, Framework::EntityComponent::StaticType());
}

}  // namespace Game::Runtime
