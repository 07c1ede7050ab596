/*
 * Keeps a list of class names with their factories and searches it in order.
 */
#include "behavior/tasks/TaskTypes.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Behavior {
namespace {

std::vector<std::pair<std::string, TaskTypes::Factory>>& factories() {
  // Built on first use, so classes can be registered during static initialization in whatever
  // order that runs.
  static std::vector<std::pair<std::string, TaskTypes::Factory>> list;
  return list;
}

}  // namespace

void TaskTypes::Add(std::string name, Factory make) {
  if (Factory known = Find(name); known != nullptr) {
    // Adding the same factory again under its name changes nothing.
    if (known != make) throw std::logic_error("two task classes are named '" + name + "'");
    return;
  }
  factories().emplace_back(std::move(name), make);
}

TaskTypes::Factory TaskTypes::Find(std::string_view name) {
  for (const auto& [n, make] : factories())
    if (n == name) return make;
  return nullptr;
}

}  // namespace Behavior
