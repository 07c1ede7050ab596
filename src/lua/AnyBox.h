#pragma once
// A C++ value of an "any object" slot that scripts cannot look into: it
// travels through scripts as an opaque userdata and comes back to C++ as the
// same value.
#include <any>

#include <lua.hpp>

namespace Lua {

class AnyBox {
 public:
  static void Push(lua_State* L, const std::any& value);
  // The boxed value at `index`, or null when it is not an AnyBox.
  static const std::any* At(lua_State* L, int index);
};

}  // namespace Lua
