#pragma once
// Where the framework's log goes in this program: into the engine's log, whose
// message callback the scripts' log hooks listen to.
#include <string>

#include "framework/log/ILogHelper.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class LogHelper : public Framework::ILogHelper {
  REFLECT_CLASS(LogHelper, Framework::ILogHelper)

 public:
  // Debug writes nothing; Fatal throws Framework::GameFrameworkException with
  // the message, so the failing operation stops.
  void Log(Framework::GameFrameworkLogLevel level, const std::string& message) override;

  static void Bind(Reflect::ClassBuilder<LogHelper>& b);
};

}  // namespace Game::Runtime
