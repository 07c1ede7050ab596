#pragma once
// The framework's log, as the program and the scripts write it. Without a helper
// nothing is written; what the helper throws (a fatal message may) reaches the
// caller. Safe to call from any thread: a helper that cannot take calls from
// other threads must hand them over itself.
#include <memory>
#include <string>

#include "framework/log/GameFrameworkLogLevel.h"
#include "framework/log/ILogHelper.h"

namespace Framework {

class GameFrameworkLog {
 public:
  static void SetLogHelper(std::shared_ptr<ILogHelper> helper);
  static std::shared_ptr<ILogHelper> GetLogHelper();

  static void Debug(const std::string& message);
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Fatal(const std::string& message);

  static void Bind(Reflect::ClassBuilder<GameFrameworkLog>& b);

 private:
  static void Write(GameFrameworkLogLevel level, const std::string& message);
};

}  // namespace Framework
