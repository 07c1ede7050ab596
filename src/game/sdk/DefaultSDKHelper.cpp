/*
 * Stands in where there is no platform SDK, reporting success without doing any work.
 */
#include "game/sdk/DefaultSDKHelper.h"

#include <stdexcept>

namespace Game::Runtime {

void DefaultSDKHelper::Initialized(Callback onSuccess, Callback onFail) {
  // onSuccess is not moved, since it is still called below. It then runs before Initialized
  // returns, with an empty std::any as its argument.
  SDKHelperBase::Initialized(onSuccess, std::move(onFail));
  if (onSuccess) onSuccess({});
}

std::any DefaultSDKHelper::Call(const std::string&, const std::string&) { return {}; }

std::int64_t DefaultSDKHelper::getFreeDiskSpace() {
  throw std::logic_error("The method or operation is not implemented: DefaultSDKHelper.getFreeDiskSpace");
}

std::string DefaultSDKHelper::getIPv6(const std::string&, const std::string&) {
  throw std::logic_error("The method or operation is not implemented: DefaultSDKHelper.getIPv6");
}

void DefaultSDKHelper::Bind(Reflect::ClassBuilder<DefaultSDKHelper>&) {}

}  // namespace Game::Runtime
