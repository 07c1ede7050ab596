/*
 * Registers the core's script-visible types first and then fills the application root's slots for
 * the framework components the core relies on. The slot entries feed
 * ClientApp::InitGameComponents, which looks the components up by these types, so this has to run
 * before the root's Start.
 */
#include "game/core/CoreTypes.h"

#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/webrequest/DownloadComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/core/JsonHelper.h"
#include "game/core/LocalizationData.h"
#include "game/core/LocalizationHelper.h"
#include "game/core/LogHelper.h"
#include "game/core/MathUtillty.h"
#include "game/core/ProcedureBase.h"
#include "game/core/ProcedureTest.h"
#include "game/core/StringInfos.h"
#include "game/core/StringItem.h"
#include "game/core/StringUtility.h"
#include "game/core/XMLUtility.h"
#include "game/core/YieldHelper.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// The slot part can be repeated because RegisterSlot accepts the type a slot already holds; a
// different type for one of these slots would throw std::logic_error.
void RegisterCoreTypes() {
  // Scripts reach the types through this namespace, as in Game.Runtime.JsonHelper(), so changing
  // it or a name below breaks them. The names match the C++ classes letter for letter.
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<AssetUtility>(ns, "AssetUtility");
  Reflect::Registry::Register<MathUtillty>(ns, "MathUtillty");
  Reflect::Registry::Register<StringUtility>(ns, "StringUtility");
  Reflect::Registry::Register<XMLUtility>(ns, "XMLUtility");
  Reflect::Registry::Register<StringItem>(ns, "StringItem");
  Reflect::Registry::Register<StringInfos>(ns, "StringInfos");
  Reflect::Registry::Register<LocalizationData>(ns, "LocalizationData");
  Reflect::Registry::Register<LocalizationHelper>(ns, "LocalizationHelper");
  Reflect::Registry::Register<YieldHelper>(ns, "YieldHelper");
  Reflect::Registry::Register<LogHelper>(ns, "LogHelper");
  Reflect::Registry::Register<JsonHelper>(ns, "JsonHelper");
  Reflect::Registry::Register<ClientApp>(ns, "ClientApp");
  Reflect::Registry::Register<ProcedureBase>(ns, "ProcedureBase");
  Reflect::Registry::Register<ProcedureTest>(ns, "ProcedureTest");

  using Slot = ClientApp::Slot;
  // Each type here must fit the accessor of the same name in ClientApp, which casts without a
  // check. The plain overload is enough because ClientApp::Bind already gives these slots typed
  // properties. Network also has an accessor but no entry in this list, so it yields null unless
  // another caller registers its type.
  ClientApp::RegisterSlot(Slot::Base, Framework::BaseComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Download, Framework::DownloadComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Event, Framework::EventComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Fsm, Framework::FsmComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Localization, Framework::LocalizationComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Procedure, Framework::ProcedureComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Resource, Framework::ResourceComponent::StaticType());
  ClientApp::RegisterSlot(Slot::Setting, Framework::SettingComponent::StaticType());
  ClientApp::RegisterSlot(Slot::WebRequest, Framework::WebRequestComponent::StaticType());
}

}  // namespace Game::Runtime
