#pragma once
// The script component every SDK helper derives from: it keeps the event
// callbacks by name and the initialisation callbacks, and names its object
// after the SDK once initialised.
#include <map>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "game/sdk/ISDKHelper.h"

namespace Game::Runtime {

class SDKHelperBase : public Engine::MonoBehaviour, public ISDKHelper {
  REFLECT_CLASS(SDKHelperBase, Engine::MonoBehaviour)
 public:
  // Adds or replaces the callback of the event; true.
  bool SetCallBack(const std::string& eventName, Callback callback) override;
  // Whether a callback was removed.
  bool RemoveCallBack(const std::string& eventName) override;
  virtual bool IsInitialized() const = 0;
  // Keeps both callbacks and renames the object to SDKName.
  void Initialized(Callback onSuccess, Callback onFail) override;
  // The event's callback, or none.
  Callback GetCallBack(const std::string& eventName) const;

  static void Bind(Reflect::ClassBuilder<SDKHelperBase>& b);

 protected:
  std::map<std::string, Callback> m_CallbackDic;
  Callback OnInitSuccess;
  Callback OnInitFail;
};

}  // namespace Game::Runtime
