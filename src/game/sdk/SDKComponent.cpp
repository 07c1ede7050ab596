/*
 * Forwards SDK requests to one helper component, which Awake creates on a child object and
 * remembers through a handle. Each request goes through RequireHelper, which finds the helper or
 * throws. Initialized, Call and GetFreeDiskSpace catch std::exception, a missing helper's error
 * included, while the rest let it reach the caller. Awake has to run first: until it has stored a
 * helper, each request takes the failure path.
 */
#include "game/sdk/SDKComponent.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "reflect/Registry.h"
#include "reflect/Variant.h"

namespace Game::Runtime {
namespace {

// What a script's callback gets as the failure's message: a text.
std::any messageOf(const std::exception& e) { return std::any(Reflect::Variant(std::string(e.what()))); }

}  // namespace

void SDKComponent::Awake() {
  GameFrameworkComponent::Awake();
  Engine::Component* added = nullptr;
  try {
    const Reflect::TypeInfo* type = Reflect::Registry::Find(m_SDKHelperTypeName);
    if (type != nullptr) {
      auto* child = new Engine::GameObject("sdk");
      child->transform()->SetParent(transform(), false);
      added = child->AddComponent(*type);
    }
  } catch (const std::invalid_argument&) {
    added = nullptr;  // a registered type that is no component
  }
  // One check covers three failures: an unregistered type name, a type that is no component, and a
  // component that does not implement ISDKHelper, since dynamic_cast of null gives null.
  // m_SDKHelper then stays unset.
  if (dynamic_cast<ISDKHelper*>(added) == nullptr) {
    Engine::Debug::LogError("Create SDKHelper fail: " + m_SDKHelperTypeName);
    return;
  }
  m_SDKHelper = added;
}

ISDKHelper* SDKComponent::helper() const { return dynamic_cast<ISDKHelper*>(m_SDKHelper.Get()); }

ISDKHelper& SDKComponent::RequireHelper() const {
  ISDKHelper* h = helper();
  if (h == nullptr) throw std::logic_error("SDKComponent has no SDK helper (" + m_SDKHelperTypeName + ")");
  return *h;
}

void SDKComponent::Initialized(Callback onSuccess, Callback onFail) {
  try {
    // onFail is copied, not moved, because the catch block still needs it if the helper throws.
    RequireHelper().Initialized(std::move(onSuccess), onFail);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("SDK Initialized fail: ") + e.what());
    if (onFail) onFail(messageOf(e));
  }
}

std::string SDKComponent::SDKName() const { return RequireHelper().SDKName(); }

std::any SDKComponent::Call(const std::string& funname, const std::string& json) {
  try {
    return RequireHelper().Call(funname, json);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("SDK Call fail: ") + e.what());
    return {};
  }
}

std::int64_t SDKComponent::GetFreeDiskSpace() {
  try {
    return RequireHelper().getFreeDiskSpace();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("SDK GetFreeDiskSpace fail: ") + e.what());
    // The caller cannot tell this 0 from a helper that reports no free space; only the log line
    // shows the difference.
    return 0;
  }
}

std::string SDKComponent::GetIPv6(const std::string& ip, const std::string& port) {
  return RequireHelper().getIPv6(ip, port);
}

bool SDKComponent::SetCallBack(const std::string& eventName, Callback callback) {
  return RequireHelper().SetCallBack(eventName, std::move(callback));
}

bool SDKComponent::RemoveCallBack(const std::string& eventName) { return RequireHelper().RemoveCallBack(eventName); }

void SDKComponent::Exit() { RequireHelper().Exit(); }

void SDKComponent::Bind(Reflect::ClassBuilder<SDKComponent>& b) {
  // Binding the field lets a scene choose another helper type, but the helper is created from it
  // in Awake alone, so a later change has no effect on which helper is used.
  b.Field("m_SDKHelperTypeName", &SDKComponent::m_SDKHelperTypeName)
      .Property("SDKName", &SDKComponent::SDKName)
      .Method("Initialized", &SDKComponent::Initialized, {"onSuccess", "onFail"})
      .Method("Call", &SDKComponent::Call, {"funname", "json"})
      .Method("GetFreeDiskSpace", &SDKComponent::GetFreeDiskSpace)
      .Method("GetIPv6", &SDKComponent::GetIPv6, {"ip", "port"})
      .Method("SetCallBack", &SDKComponent::SetCallBack, {"eventName", "callback"})
      .Method("RemoveCallBack", &SDKComponent::RemoveCallBack, {"eventName"})
      .Method("Exit", &SDKComponent::Exit);
}

}  // namespace Game::Runtime
