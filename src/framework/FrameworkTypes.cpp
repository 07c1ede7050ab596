/*
 * Enters the framework's enums and classes in the reflection registry, each under a name given as
 * text. RegisterTypes is one straight list: first the enums with their value names, then events,
 * helpers and other plain classes, then mostly the components. Only types and their names appear
 * here; what a class exposes is written in the class itself, as in BaseComponent::Bind. A new type
 * needs both its header above and a line in the list.
 */
#include "framework/FrameworkTypes.h"

#include "framework/core/BaseComponent.h"
#include "framework/localization/DefaultLocalizationHelper.h"
#include "framework/entity/DefaultEntityHelper.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/IEntityHelper.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/fsm/FsmStateBase.h"
#include "framework/core/GameEntry.h"
#include "framework/event/GameEventArgs.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/log/GameFrameworkLog.h"
#include "framework/json/IJsonHelper.h"
#include "framework/log/ILogHelper.h"
#include "framework/reference/IReference.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureBase.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/core/ShutdownType.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/IPacketHandler.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkComponent.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkCustomErrorEventArgs.h"
#include "framework/network/NetworkErrorCode.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "framework/network/Packet.h"
#include "framework/network/PacketHeader.h"
#include "framework/resource/CheckVersionListResult.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceMode.h"
#include "framework/resource/ResourceUpdateChangedEventArgs.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneComponent.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundComponent.h"
#include "framework/sound/SoundGroup.h"
#include "framework/webrequest/DownloadComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestStartEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/DefaultUIFormHelper.h"
#include "framework/ui/IUIFormHelper.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "reflect/Registry.h"

namespace Framework {

// There is no guard in this function: a second call runs through the whole list again, so the
// promise that repeating it does nothing rests on how Registry treats a name it already has. It
// also returns nothing, so a caller gets no result to check.
void RegisterTypes() {
  using Reflect::Registry;
  // Shared by all the calls below, so the types cannot drift into different namespaces. It is
  // plain text, not tied to the C++ namespace around it: renaming one leaves the other as it was.
  // Being a literal, it outlives this function.
  constexpr const char* ns = "Framework";

  // Each row pairs a text with an enumerator. The compiler checks the enumerator but not the text,
  // and does not notice an enumerator that has no row, so a value added to the enum must be added
  // here by hand. Numbers are not repeated, so renumbering the enum needs no change here.
  Registry::RegisterEnum<GameFrameworkLogLevel>(ns, "GameFrameworkLogLevel",
                                                {{"Debug", GameFrameworkLogLevel::Debug},
                                                 {"Info", GameFrameworkLogLevel::Info},
                                                 {"Warning", GameFrameworkLogLevel::Warning},
                                                 {"Error", GameFrameworkLogLevel::Error},
                                                 {"Fatal", GameFrameworkLogLevel::Fatal}});
  // Xlib defines None as a macro. If a header that brings it in were included above,
  // ShutdownType::None would no longer compile, so window-system headers must stay out of this
  // file's includes.
  Registry::RegisterEnum<ShutdownType>(
      ns, "ShutdownType",
      {{"None", ShutdownType::None}, {"Restart", ShutdownType::Restart}, {"Quit", ShutdownType::Quit}});
  // The texts are the bare enumerator names, without the enum's own: SendError, not
  // NetworkErrorCode::SendError. The last two differ by one word, and swapping their texts would
  // still compile.
  Registry::RegisterEnum<NetworkErrorCode>(
      ns, "NetworkErrorCode",
      {{"Unknown", NetworkErrorCode::Unknown},
       {"ConnectError", NetworkErrorCode::ConnectError},
       {"SendError", NetworkErrorCode::SendError},
       {"ReceiveError", NetworkErrorCode::ReceiveError},
       {"SerializeError", NetworkErrorCode::SerializeError},
       {"DeserializePacketHeaderError", NetworkErrorCode::DeserializePacketHeaderError},
       {"DeserializePacketError", NetworkErrorCode::DeserializePacketError}});
  // Unspecified is a named value like the others, so a mode that was never chosen also has a text.
  Registry::RegisterEnum<ResourceMode>(ns, "ResourceMode",
                                       {{"Unspecified", ResourceMode::Unspecified},
                                        {"Package", ResourceMode::Package},
                                        {"Updatable", ResourceMode::Updatable}});
  Registry::RegisterEnum<CheckVersionListResult>(
      ns, "CheckVersionListResult",
      {{"Updated", CheckVersionListResult::Updated}, {"NeedUpdate", CheckVersionListResult::NeedUpdate}});

  // From here on the template argument selects the class and the string is its registered name.
  // The two are written separately, so a renamed class keeps its old name until the string is
  // changed too. Interfaces are entered in the same way as classes.
  Registry::Register<IReference>(ns, "IReference");
  Registry::Register<GameEventArgs>(ns, "GameEventArgs");
  // Of the log and JSON helpers only the interfaces are listed. The types that BaseComponent
  // creates from its helper type names are not among the names here.
  Registry::Register<ILogHelper>(ns, "ILogHelper");
  Registry::Register<GameFrameworkLog>(ns, "GameFrameworkLog");
  Registry::Register<IJsonHelper>(ns, "IJsonHelper");
  Registry::Register<DefaultLocalizationHelper>(ns, "DefaultLocalizationHelper");
  Registry::Register<FsmStateBase>(ns, "FsmStateBase");
  Registry::Register<ProcedureBase>(ns, "ProcedureBase");
  Registry::Register<Packet>(ns, "Packet");
  Registry::Register<PacketHeader>(ns, "PacketHeader");
  Registry::Register<IPacketHandler>(ns, "IPacketHandler");
  Registry::Register<INetworkChannelHelper>(ns, "INetworkChannelHelper");
  Registry::Register<NetworkChannel>(ns, "NetworkChannel");
  // The event types are entered one by one, so each has a name of its own; no line covers a whole
  // group.
  Registry::Register<NetworkConnectedEventArgs>(ns, "NetworkConnectedEventArgs");
  Registry::Register<NetworkClosedEventArgs>(ns, "NetworkClosedEventArgs");
  Registry::Register<NetworkMissHeartBeatEventArgs>(ns, "NetworkMissHeartBeatEventArgs");
  Registry::Register<NetworkErrorEventArgs>(ns, "NetworkErrorEventArgs");
  Registry::Register<NetworkCustomErrorEventArgs>(ns, "NetworkCustomErrorEventArgs");
  // The groups do not share one set of stages: resource updates have start, changed, success and
  // failure, web requests have no changed or update type, and scene loading has no start.
  Registry::Register<ResourceUpdateStartEventArgs>(ns, "ResourceUpdateStartEventArgs");
  Registry::Register<ResourceUpdateChangedEventArgs>(ns, "ResourceUpdateChangedEventArgs");
  Registry::Register<ResourceUpdateSuccessEventArgs>(ns, "ResourceUpdateSuccessEventArgs");
  Registry::Register<ResourceUpdateFailureEventArgs>(ns, "ResourceUpdateFailureEventArgs");
  Registry::Register<WebRequestStartEventArgs>(ns, "WebRequestStartEventArgs");
  Registry::Register<WebRequestSuccessEventArgs>(ns, "WebRequestSuccessEventArgs");
  Registry::Register<WebRequestFailureEventArgs>(ns, "WebRequestFailureEventArgs");
  Registry::Register<LoadSceneSuccessEventArgs>(ns, "LoadSceneSuccessEventArgs");
  Registry::Register<LoadSceneUpdateEventArgs>(ns, "LoadSceneUpdateEventArgs");
  Registry::Register<LoadSceneFailureEventArgs>(ns, "LoadSceneFailureEventArgs");
  // Opening has a success and a failure type, closing a single complete type. The entity lines
  // below follow the same pattern with show and hide.
  Registry::Register<OpenUIFormSuccessEventArgs>(ns, "OpenUIFormSuccessEventArgs");
  Registry::Register<OpenUIFormFailureEventArgs>(ns, "OpenUIFormFailureEventArgs");
  Registry::Register<CloseUIFormCompleteEventArgs>(ns, "CloseUIFormCompleteEventArgs");
  // Here the interface and its default helper are both listed, as for entities below; for
  // localization only the default helper is.
  Registry::Register<IUIFormHelper>(ns, "IUIFormHelper");
  Registry::Register<DefaultUIFormHelper>(ns, "DefaultUIFormHelper");
  Registry::Register<UIGroup>(ns, "UIGroup");
  Registry::Register<UIForm>(ns, "UIForm");
  Registry::Register<UIFormLogic>(ns, "UIFormLogic");
  Registry::Register<ShowEntitySuccessEventArgs>(ns, "ShowEntitySuccessEventArgs");
  Registry::Register<ShowEntityFailureEventArgs>(ns, "ShowEntityFailureEventArgs");
  Registry::Register<HideEntityCompleteEventArgs>(ns, "HideEntityCompleteEventArgs");
  Registry::Register<IEntityHelper>(ns, "IEntityHelper");
  Registry::Register<DefaultEntityHelper>(ns, "DefaultEntityHelper");
  Registry::Register<EntityGroup>(ns, "EntityGroup");
  Registry::Register<Entity>(ns, "Entity");
  Registry::Register<EntityLogic>(ns, "EntityLogic");

  // Listed ahead of BaseComponent, which builds on it and calls its Awake and OnDestroy. Keep a
  // base before the classes made from it when adding lines.
  Registry::Register<GameFrameworkComponent>(ns, "GameFrameworkComponent");
  Registry::Register<GameEntry>(ns, "GameEntry");
  Registry::Register<BaseComponent>(ns, "BaseComponent");
  Registry::Register<EventComponent>(ns, "EventComponent");
  Registry::Register<FsmComponent>(ns, "FsmComponent");
  Registry::Register<ProcedureComponent>(ns, "ProcedureComponent");
  Registry::Register<SettingComponent>(ns, "SettingComponent");
  Registry::Register<LocalizationComponent>(ns, "LocalizationComponent");
  Registry::Register<NetworkComponent>(ns, "NetworkComponent");
  Registry::Register<WebRequestComponent>(ns, "WebRequestComponent");
  Registry::Register<DownloadComponent>(ns, "DownloadComponent");
  Registry::Register<ResourceComponent>(ns, "ResourceComponent");
  Registry::Register<UIComponent>(ns, "UIComponent");
  Registry::Register<SceneComponent>(ns, "SceneComponent");
  // The sound component's parameter and group types stand here beside it, not with the plain
  // classes above.
  Registry::Register<PlaySoundParams>(ns, "PlaySoundParams");
  Registry::Register<SoundGroup>(ns, "SoundGroup");
  Registry::Register<SoundComponent>(ns, "SoundComponent");
  Registry::Register<EntityComponent>(ns, "EntityComponent");
}

}  // namespace Framework
