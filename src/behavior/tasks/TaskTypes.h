#pragma once
// The task classes a behavior asset may name, by class name ("Sequence",
// "Round"): the runtime's own and those the program registers.
#include <memory>
#include <string>
#include <string_view>

#include "behavior/tasks/Task.h"

namespace Behavior {

class TaskTypes {
 public:
  using Factory = std::unique_ptr<Task> (*)();

  // Throws std::logic_error for a name taken by another factory.
  static void Add(std::string name, Factory make);
  template <class T>
  static void Add(std::string name) {
    Add(std::move(name), +[]() -> std::unique_ptr<Task> { return std::make_unique<T>(); });
  }
  // Null for a name that is not known.
  static Factory Find(std::string_view name);
};

}  // namespace Behavior
