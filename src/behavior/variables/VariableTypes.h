#pragma once
// The shared-variable types a behavior asset may name, by their class name
// ("SharedInt"): the runtime's own, and those the program registers.
#include <string_view>

#include "behavior/variables/SharedVariable.h"
#include "reflect/Registry.h"

namespace Behavior {

class VariableTypes {
 public:
  // `type` must be a registered, creatable SharedVariable class.
  static void Add(const Reflect::TypeInfo& type);
  template <class T>
  static void Add() {
    Add(T::StaticType());
  }
  // A new variable of the named type; null for a name that is not known.
  static Reflect::Ref<SharedVariable> Create(std::string_view typeName);
};

}  // namespace Behavior
