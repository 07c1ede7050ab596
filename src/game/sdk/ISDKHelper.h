/*
 * Defines the calls and the callback type through which platform SDKs are used interchangeably;
 * results without a fixed type travel as std::any.
 */
#pragma once
// What SDKComponent asks of the platform SDK, whatever SDK sits behind it.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Game::Runtime {

class ISDKHelper {
 public:
  using Callback = std::function<void(const std::any&)>;

  virtual ~ISDKHelper() = default;

  virtual std::string SDKName() const = 0;
  virtual void Initialized(Callback onSuccess, Callback onFail) = 0;
  virtual bool SetCallBack(const std::string& eventName, Callback callback) = 0;
  virtual bool RemoveCallBack(const std::string& eventName) = 0;
  // The answer can be empty, as DefaultSDKHelper's is, so check it before a std::any_cast, which
  // throws on a mismatch.
  virtual std::any Call(const std::string& funcName, const std::string& json) = 0;
  virtual std::int64_t getFreeDiskSpace() = 0;
  virtual std::string getIPv6(const std::string& host, const std::string& port) = 0;
  virtual void Exit() = 0;
};

}  // namespace Game::Runtime
