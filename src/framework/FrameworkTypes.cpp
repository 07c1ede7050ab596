#include "framework/FrameworkTypes.h"

#include "engine/EngineTypes.h"
#include "framework/BaseComponent.h"
#include "framework/DefaultLocalizationHelper.h"
#include "framework/EventComponent.h"
#include "framework/FsmComponent.h"
#include "framework/FsmStateBase.h"
#include "framework/GameEntry.h"
#include "framework/GameEventArgs.h"
#include "framework/GameFrameworkComponent.h"
#include "framework/GameFrameworkLog.h"
#include "framework/IJsonHelper.h"
#include "framework/ILogHelper.h"
#include "framework/IReference.h"
#include "framework/LocalizationComponent.h"
#include "framework/ProcedureBase.h"
#include "framework/ProcedureComponent.h"
#include "framework/SettingComponent.h"
#include "framework/ShutdownType.h"
#include "reflect/Registry.h"

namespace Framework {

void RegisterTypes() {
  using Reflect::Registry;
  Engine::RegisterTypes();
  constexpr const char* ns = "Framework";

  Registry::RegisterEnum<GameFrameworkLogLevel>(ns, "GameFrameworkLogLevel",
                                                {{"Debug", GameFrameworkLogLevel::Debug},
                                                 {"Info", GameFrameworkLogLevel::Info},
                                                 {"Warning", GameFrameworkLogLevel::Warning},
                                                 {"Error", GameFrameworkLogLevel::Error},
                                                 {"Fatal", GameFrameworkLogLevel::Fatal}});
  Registry::RegisterEnum<ShutdownType>(
      ns, "ShutdownType",
      {{"None", ShutdownType::None}, {"Restart", ShutdownType::Restart}, {"Quit", ShutdownType::Quit}});

  Registry::Register<IReference>(ns, "IReference");
  Registry::Register<GameEventArgs>(ns, "GameEventArgs");
  Registry::Register<ILogHelper>(ns, "ILogHelper");
  Registry::Register<GameFrameworkLog>(ns, "GameFrameworkLog");
  Registry::Register<IJsonHelper>(ns, "IJsonHelper");
  Registry::Register<DefaultLocalizationHelper>(ns, "DefaultLocalizationHelper");
  Registry::Register<FsmStateBase>(ns, "FsmStateBase");
  Registry::Register<ProcedureBase>(ns, "ProcedureBase");

  Registry::Register<GameFrameworkComponent>(ns, "GameFrameworkComponent");
  Registry::Register<GameEntry>(ns, "GameEntry");
  Registry::Register<BaseComponent>(ns, "BaseComponent");
  Registry::Register<EventComponent>(ns, "EventComponent");
  Registry::Register<FsmComponent>(ns, "FsmComponent");
  Registry::Register<ProcedureComponent>(ns, "ProcedureComponent");
  Registry::Register<SettingComponent>(ns, "SettingComponent");
  Registry::Register<LocalizationComponent>(ns, "LocalizationComponent");
}

}  // namespace Framework
