#pragma once
// Where the framework log goes. The base component creates the program's helper
// by its registered type name, so a helper is a registered class.
#include <string>

#include "framework/log/GameFrameworkLogLevel.h"
#include "reflect/Object.h"
#include "reflect/Registry.h"

namespace Framework {

class ILogHelper : public Reflect::Object {
  REFLECT_CLASS(ILogHelper, Reflect::Object)

 public:
  virtual void Log(GameFrameworkLogLevel level, const std::string& message) = 0;

  static void Bind(Reflect::ClassBuilder<ILogHelper>& b);
};

}  // namespace Framework
