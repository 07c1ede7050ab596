/*
 * Publishes the UI classes to the reflection registry under a single namespace and claims two
 * application-root slots, one for the framework's UI component and one for the package manager.
 * The two ClientApp accessors read those same slots back and cast what they find to the concrete
 * type. Slot, registered type and cast therefore form one agreement that has to be changed
 * together.
 */
#include "game/ui/UITypes.h"

#include "framework/ui/UIComponent.h"
#include "game/core/ClientApp.h"
#include "game/ui/CloseUIFormEventArgs.h"
#include "game/ui/GetOrCreateWindowEventArgs.h"
#include "game/ui/GoWarperData.h"
#include "game/ui/GoWrapperDragDrop.h"
#include "game/ui/Injection.h"
#include "game/ui/LuaType.h"
#include "game/ui/OpenUIFormStartEventArgs.h"
#include "game/ui/UIAssets.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIInjection.h"
#include "game/ui/UILogic.h"
#include "game/ui/UILuaData.h"
#include "game/ui/UIPackageLogic.h"
#include "game/ui/UIPackageManager.h"
#include "game/ui/UIViewExtension.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// The cast is unchecked: it holds because RegisterUITypes ties Slot::UI to
// Framework::UIComponent's own type.
Framework::UIComponent* ClientApp::UI() { return static_cast<Framework::UIComponent*>(Component(Slot::UI)); }
UIPackageManager* ClientApp::UIPackage() { return static_cast<UIPackageManager*>(Component(Slot::UIPackage)); }

void RegisterUITypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  // Enumerators are listed by hand with their names, so one added to LuaType stays unknown to the
  // registry until it is added here too.
  Registry::RegisterEnum<LuaType>(ns, "LuaType", {{"Scripts", LuaType::Scripts}, {"ClassObj", LuaType::ClassObj}});
  Registry::Register<UILuaData>(ns, "UILuaData");
  Registry::Register<Injection>(ns, "Injection");
  Registry::Register<UIInjection>(ns, "UIInjection");
  Registry::Register<GoWarperData>(ns, "GoWarperData");
  Registry::Register<UIPackageManager>(ns, "UIPackageManager");
  Registry::Register<UIAssets>(ns, "UIAssets");
  Registry::Register<OpenUIFormStartEventArgs>(ns, "OpenUIFormStartEventArgs");
  Registry::Register<CloseUIFormEventArgs>(ns, "CloseUIFormEventArgs");
  Registry::Register<GetOrCreateWindowEventArgs>(ns, "GetOrCreateWindowEventArgs");
  Registry::Register<UIExtension>(ns, "UIExtension");
  Registry::Register<UIViewExtension>(ns, "UIViewExtension");
  Registry::Register<GoWrapperDragDrop>(ns, "GoWrapperDragDrop");
  Registry::Register<UIPackageLogic>(ns, "UIPackageLogic");
  Registry::Register<UILogic>(ns, "UILogic");
  // The framework's component is named by its StaticType, as it is not among the types registered
  // above.
  ClientApp::RegisterSlot(ClientApp::Slot::UI, Framework::UIComponent::StaticType());
  ClientApp::RegisterSlot<ClientApp::Slot::UIPackage, UIPackageManager>();
}

}  // namespace Game::Runtime
