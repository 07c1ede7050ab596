#pragma once
// One explicit binding of a window's child to a script variable: the object
// reached by the dot-separated child path `ComponentName` below the window
// becomes the script variable `VariableName`.
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class Injection : public Reflect::RefCounted {
  REFLECT_CLASS(Injection, Reflect::RefCounted)
 public:
  Injection() = default;
  Injection(std::string VariableName, std::string ComponentName)
      : VariableName(std::move(VariableName)), ComponentName(std::move(ComponentName)) {}

  std::string VariableName;
  std::string ComponentName;

  static void Bind(Reflect::ClassBuilder<Injection>& b);
};

}  // namespace Game::Runtime
