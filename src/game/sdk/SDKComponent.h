#pragma once
// The platform SDK as the program and its scripts reach it (ClientApp.SDK).
// When it awakes it creates its helper, a component of the type the scene
// names in "m_SDKHelperTypeName" ("Game.Runtime.DefaultSDKHelper" unless
// set), on a child object "sdk". Initialized, Call and GetFreeDiskSpace turn a
// failing helper into an error line and a default result; the other
// operations pass failures on. Without a helper every operation fails.
#include <any>
#include <cstdint>
#include <string>

#include "framework/core/GameFrameworkComponent.h"
#include "game/sdk/ISDKHelper.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class SDKComponent : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(SDKComponent, Framework::GameFrameworkComponent)
 public:
  using Callback = ISDKHelper::Callback;

  // A failing helper: the error is logged and `onFail` gets its message.
  void Initialized(Callback onSuccess, Callback onFail);
  std::string SDKName() const;
  // None when the helper fails.
  std::any Call(const std::string& funname, const std::string& json);
  // 0 when the helper fails.
  std::int64_t GetFreeDiskSpace();
  std::string GetIPv6(const std::string& ip, const std::string& port);
  bool SetCallBack(const std::string& eventName, Callback callback);
  bool RemoveCallBack(const std::string& eventName);
  void Exit();

  // The created helper; null when it could not be created.
  ISDKHelper* helper() const;

  static void Bind(Reflect::ClassBuilder<SDKComponent>& b);

 protected:
  void Awake() override;

 private:
  // Throws std::logic_error when there is no helper.
  ISDKHelper& RequireHelper() const;

  std::string m_SDKHelperTypeName = "Game.Runtime.DefaultSDKHelper";
  Reflect::Handle<Engine::Component> m_SDKHelper;
};

}  // namespace Game::Runtime
