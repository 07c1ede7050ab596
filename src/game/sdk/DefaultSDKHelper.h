#pragma once
// The helper of a build without a platform SDK: initialising succeeds at once,
// calls answer nothing, and what only an SDK knows (free storage, IPv6
// addresses) fails as not implemented.
#include "game/sdk/SDKHelperBase.h"

namespace Game::Runtime {

class DefaultSDKHelper : public SDKHelperBase {
  REFLECT_CLASS(DefaultSDKHelper, SDKHelperBase)
 public:
  std::string SDKName() const override { return "Default"; }
  bool IsInitialized() const override { return true; }
  void Initialized(Callback onSuccess, Callback onFail) override;
  std::any Call(const std::string& funcName, const std::string& json) override;
  void Exit() override {}
  // Both throw std::logic_error.
  std::int64_t getFreeDiskSpace() override;
  std::string getIPv6(const std::string& host, const std::string& port) override;

  static void Bind(Reflect::ClassBuilder<DefaultSDKHelper>& b);
};

}  // namespace Game::Runtime
