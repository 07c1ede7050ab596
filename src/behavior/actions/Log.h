#pragma once
// Writes `text` to the engine's log (as an error with `logError`); Success.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedString.h"

namespace Behavior {

class Log : public Action {
 public:
  Log() {
    Port("text", text);
    Port("logError", logError);
  }
  TaskStatus OnUpdate() override;

  Reflect::Ref<SharedString> text = SharedString::From("");
  Reflect::Ref<SharedBool> logError = SharedBool::From(false);
};

}  // namespace Behavior
