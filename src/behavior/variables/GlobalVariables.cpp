/*
 * Keeps one process-wide list of shared variables and finds them by scanning it for a name.
 * SetVariable looks for the name before it appends, so setting a name again doesn't grow the list.
 */
#include "behavior/variables/GlobalVariables.h"

#include <memory>
#include <stdexcept>

namespace Behavior {

GlobalVariables* GlobalVariables::Instance() {
  static const std::unique_ptr<GlobalVariables> instance(new GlobalVariables());
  return instance.get();
}

SharedVariable* GlobalVariables::GetVariable(std::string_view name) const {
  for (const auto& v : variables_)
    if (v->Name() == name) return v.Get();
  return nullptr;
}

void GlobalVariables::SetVariable(Reflect::Ref<SharedVariable> variable) {
  if (!variable) throw std::invalid_argument("a global variable cannot be none");
  for (auto& v : variables_)
    if (v->Name() == variable->Name()) {
      // This swaps the object in the slot, not its value: a holder of the old variable keeps
      // reading the old one.
      v = std::move(variable);
      return;
    }
  variables_.push_back(std::move(variable));
}

void GlobalVariables::Bind(Reflect::ClassBuilder<GlobalVariables>& b) {
  b.StaticProperty("Instance", &GlobalVariables::Instance)
      .Method("GetVariable", &GlobalVariables::GetVariable, {"name"})
      .Method("SetVariable", &GlobalVariables::SetVariable, {"variable"});
}

}  // namespace Behavior
