/*
 * Enters the subsystem's classes in the reflection registry under one namespace and assigns
 * component types to the client app's sound and entity slots.
 */
#include "game/entity/EntityTypes.h"

#include "framework/entity/EntityComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/ActiveRePlayAnim.h"
#include "game/entity/AnimationCallBack.h"
#include "game/entity/BaseWraper.h"
#include "game/entity/BecameEvent.h"
#include "game/entity/DefaultEntityLogic.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "game/entity/EntityLuaData.h"
#include "game/entity/GameObjectWraper.h"
#include "game/entity/SoundExtension.h"
#include "game/entity/UnityExtension.h"
#include "game/entity/WebRequestEvent.h"
#include "game/entity/WebRequestEventRegister.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// The registered names are strings of their own, so renaming a C++ class does not rename it for
// scripts. GameObjectWraper's AddOnlyComponent and FindName also look up component types in this
// registry by string, so a name changed here changes what those calls can find.
void RegisterEntityTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<WebRequestEvent>(ns, "WebRequestEvent");
  Registry::Register<WebRequestEventRegister>(ns, "WebRequestEventRegister");
  Registry::Register<BaseWraper>(ns, "BaseWraper");
  Registry::Register<GameObjectWraper>(ns, "GameObjectWraper");
  Registry::Register<UnityExtension>(ns, "UnityExtension");
  Registry::Register<AnimationCallBack>(ns, "AnimationCallBack");
  Registry::Register<ActiveRePlayAnim>(ns, "ActiveRePlayAnim");
  Registry::Register<SoundExtension>(ns, "SoundExtension");
  // The two slot calls name a component type, here as a template argument and at the end as a type
  // object; neither passes an instance.
  ClientApp::RegisterSlot<ClientApp::Slot::Sound, Framework::SoundComponent>();
  Registry::Register<EntityLuaData>(ns, "EntityLuaData");
  Registry::Register<BecameEvent>(ns, "BecameEvent");
  Registry::Register<EntityLogic>(ns, "EntityLogic");
  Registry::Register<DefaultEntityLogic>(ns, "DefaultEntityLogic");
  Registry::Register<EntityExtension>(ns, "EntityExtension");
  ClientApp::RegisterSlot(ClientApp::Slot::Entity, Framework::EntityComponent::StaticType());
}

}  // namespace Game::Runtime
