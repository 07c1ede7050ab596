#pragma once
// Registered types as scripts reach them: global namespace tables named after
// the types' namespaces (Game.Runtime.ClientApp), resolved on first use. A
// class table answers static fields and operations with a dot, builds objects
// and values when called, and is a table of integers for an enumeration.
#include <lua.hpp>

#include "reflect/TypeInfo.h"

namespace Lua {

class ClassBinding {
 public:
  // Creates the root namespace tables of every type registered so far.
  static void Install(lua_State* L);
  static void PushClass(lua_State* L, const Reflect::TypeInfo& type);
};

}  // namespace Lua
