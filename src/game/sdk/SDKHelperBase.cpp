/*
 * Stores the callbacks a concrete SDK helper needs and hands out copies of them by event name.
 * None is called here, so reporting success or failure is left to derived classes.
 */
#include "game/sdk/SDKHelperBase.h"

#include "engine/core/GameObject.h"

namespace Game::Runtime {

bool SDKHelperBase::SetCallBack(const std::string& eventName, Callback callback) {
  // An empty callback is stored as well: RemoveCallBack then returns true for it, though
  // GetCallBack gives the same empty value as for an unknown event.
  m_CallbackDic[eventName] = std::move(callback);
  return true;
}

bool SDKHelperBase::RemoveCallBack(const std::string& eventName) { return m_CallbackDic.erase(eventName) > 0; }

void SDKHelperBase::Initialized(Callback onSuccess, Callback onFail) {
  OnInitSuccess = std::move(onSuccess);
  OnInitFail = std::move(onFail);
  gameObject()->SetName(SDKName());
}

ISDKHelper::Callback SDKHelperBase::GetCallBack(const std::string& eventName) const {
  auto it = m_CallbackDic.find(eventName);
  // A copy goes out, so replacing or removing the entry later does not affect it; test it before
  // calling.
  return it == m_CallbackDic.end() ? Callback() : it->second;
}

void SDKHelperBase::Bind(Reflect::ClassBuilder<SDKHelperBase>& b) {
  b.Property("SDKName", &SDKHelperBase::SDKName)
      .Method("Initialized", &SDKHelperBase::Initialized, {"onSuccess", "onFail"})
      .Method("SetCallBack", &SDKHelperBase::SetCallBack, {"eventName", "callback"})
      .Method("RemoveCallBack", &SDKHelperBase::RemoveCallBack, {"eventName"})
      .Method("GetCallBack", &SDKHelperBase::GetCallBack, {"eventName"})
      .Method("IsInitialized", &SDKHelperBase::IsInitialized)
      .Method("Call", &SDKHelperBase::Call, {"funcName", "json"})
      .Method("getFreeDiskSpace", &SDKHelperBase::getFreeDiskSpace)
      .Method("getIPv6", &SDKHelperBase::getIPv6, {"host", "port"})
      .Method("Exit", &SDKHelperBase::Exit);
}

}  // namespace Game::Runtime
