#pragma once
// The variables every tree can reach by name, for the life of the process.
// Scripts reach them through the one instance.
#include <string_view>
#include <vector>

#include "behavior/variables/SharedVariable.h"

namespace Behavior {

class GlobalVariables : public Reflect::Object {
  REFLECT_CLASS(GlobalVariables, Reflect::Object)
 public:
  static GlobalVariables* Instance();

  // Null for a name that has no variable.
  SharedVariable* GetVariable(std::string_view name) const;
  // Adds the variable under its name, or puts it in the place of the one
  // there, which keeps its position.
  void SetVariable(Reflect::Ref<SharedVariable> variable);
  const std::vector<Reflect::Ref<SharedVariable>>& Variables() const { return variables_; }

  static void Bind(Reflect::ClassBuilder<GlobalVariables>& b);

 private:
  std::vector<Reflect::Ref<SharedVariable>> variables_;
};

}  // namespace Behavior
