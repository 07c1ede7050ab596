#pragma once
// A leaf task that does something.
#include "behavior/tasks/Task.h"

namespace Behavior {

class Action : public Task {};

}  // namespace Behavior
