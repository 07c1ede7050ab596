#include "game/ui/UITypes.h"

#include "framework/ui/UIComponent.h"
#include "game/core/ClientApp.h"
#include "game/ui/UIAssets.h"
#include "game/ui/UIPackageManager.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

Framework::UIComponent* ClientApp::UI() { return static_cast<Framework::UIComponent*>(Component(Slot::UI)); }
UIPackageManager* ClientApp::UIPackage() { return static_cast<UIPackageManager*>(Component(Slot::UIPackage)); }

void RegisterUITypes() {
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<UIPackageManager>(ns, "UIPackageManager");
  Reflect::Registry::Register<UIAssets>(ns, "UIAssets");
  ClientApp::RegisterSlot(ClientApp::Slot::UI, Framework::UIComponent::StaticType());
  ClientApp::RegisterSlot<ClientApp::Slot::UIPackage, UIPackageManager>();
}

}  // namespace Game::Runtime
