#pragma once
// One task of a behavior asset as read: its class, its inputs and its children.
// Trees build their own tasks from it.
#include <string>
#include <vector>

#include "behavior/tasks/AbortType.h"
#include "behavior/tasks/TaskTypes.h"
#include "behavior/variables/SharedVariable.h"

namespace Behavior {

struct TaskSpec {
  // An input given as a constant (copied into each tree), or bound to a
  // variable of the tree or a global one by name.
  struct Input {
    std::string port;
    Reflect::Ref<SharedVariable> constant;
    std::string variable;
    bool global = false;
  };

  std::string typeName;
  std::string name;  // the asset's name for the task; its class name when none was given
  TaskTypes::Factory make = nullptr;
  AbortType abortType = AbortType::None;
  std::vector<Input> inputs;
  std::vector<TaskSpec> children;
};

}  // namespace Behavior
