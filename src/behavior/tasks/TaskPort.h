#pragma once
// One input or output of a task: a shared variable that a behavior asset binds
// to one of the tree's variables, a global one or a constant of its own.
#include "behavior/variables/SharedVariable.h"

namespace Behavior {

struct TaskPort {
  const char* name = nullptr;
  // The variable class the port holds; SharedVariable's own for a port that takes any.
  const Reflect::TypeInfo* type = nullptr;
  void* slot = nullptr;  // the task's Ref<V>
  void (*assign)(void* slot, const Reflect::Ref<SharedVariable>& variable) = nullptr;
  SharedVariable* (*get)(const void* slot) = nullptr;

  bool Takes(const SharedVariable& variable) const { return variable.GetType().IsA(*type); }
  SharedVariable* Get() const { return get(slot); }
  void Assign(const Reflect::Ref<SharedVariable>& variable) const { assign(slot, variable); }
};

}  // namespace Behavior
