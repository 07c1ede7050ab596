/*
 * Makes the SDK classes and the request enum known to the reflection registry and ties
 * SDKComponent to ClientApp's SDK slot. RegisterSdkTypes has to run before an SDKComponent awakes,
 * because Awake looks the helper type up by name and logs an error when it is not found.
 */
#include "game/sdk/SdkTypes.h"

#include "game/core/ClientApp.h"
#include "game/sdk/DefaultSDKHelper.h"
#include "game/sdk/OrvoAccountInfo.h"
#include "game/sdk/OrvoResultMsg.h"
#include "game/sdk/OrvoSdkHelper.h"
#include "game/sdk/RequestCode.h"
#include "game/sdk/SDKComponent.h"
#include "game/sdk/SDKHelperBase.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// The cast is unchecked and relies on RegisterSlot below pairing this slot with SDKComponent; a
// null component stays null.
SDKComponent* ClientApp::SDK() { return static_cast<SDKComponent*>(Component(Slot::SDK)); }

void RegisterSdkTypes() {
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<SDKHelperBase>(ns, "SDKHelperBase");
  Reflect::Registry::Register<DefaultSDKHelper>(ns, "DefaultSDKHelper");
  Reflect::Registry::Register<SDKComponent>(ns, "SDKComponent");
  ClientApp::RegisterSlot<ClientApp::Slot::SDK, SDKComponent>();

  using OrvoSDK::RequestCode;
  // Names are paired with values explicitly because the numbers have a gap: TrackingData, at index
  // 2 in the list, has the value 3.
  Reflect::Registry::RegisterEnum<RequestCode>("OrvoSDK", "RequestCode",
                                               {{"Init", RequestCode::Init},
                                                {"Login", RequestCode::Login},
                                                {"TrackingData", RequestCode::TrackingData},
                                                {"Exit", RequestCode::Exit},
                                                {"Execute", RequestCode::Execute},
                                                {"LogOut", RequestCode::LogOut}});
  Reflect::Registry::Register<OrvoSDK::OrvoResultMsg>("OrvoSDK", "OrvoResultMsg");
  Reflect::Registry::Register<OrvoSDK::OrvoAccountInfo>("OrvoSDK", "OrvoAccountInfo");
  Reflect::Registry::Register<OrvoSDK::OrvoSdkHelper>("OrvoSDK", "OrvoSdkHelper");
}

}  // namespace Game::Runtime
