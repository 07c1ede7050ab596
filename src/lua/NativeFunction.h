#pragma once
// A C++ callable handed to scripts: a Lua function that converts its
// arguments, calls the callable and returns its result. Handed back to C++ it
// is the same callable again.
#include <memory>

#include <lua.hpp>

#include "reflect/Callable.h"

namespace Lua {

class NativeFunction {
 public:
  static void Push(lua_State* L, std::shared_ptr<Reflect::Callable> callable);
  // The callable behind the function at `index`, or null for any other value.
  static std::shared_ptr<Reflect::Callable> At(lua_State* L, int index);
};

}  // namespace Lua
