#include "game/entity/EntityTypes.h"

#include "framework/sound/SoundComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/ActiveRePlayAnim.h"
#include "game/entity/AnimationCallBack.h"
#include "game/entity/BaseWraper.h"
#include "game/entity/GameObjectWraper.h"
#include "game/entity/SoundExtension.h"
#include "game/entity/UnityExtension.h"
#include "game/entity/WebRequestEvent.h"
#include "game/entity/WebRequestEventRegister.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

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
  ClientApp::RegisterSlot<ClientApp::Slot::Sound, Framework::SoundComponent>();
}

}  // namespace Game::Runtime
