#pragma once
// Calls from scripts into registered operations: the overload is chosen by
// argument count and types, trailing arguments left out take the overload's
// defaults, the arguments become variants on the C++ stack
// (or stay plain booleans and numbers for an operation that takes and gives
// nothing else), and a wrong argument is a script error naming the operation,
// the argument's position as the script wrote it and the type it expected.
#include <span>

#include <lua.hpp>

#include "reflect/TypeInfo.h"

namespace Lua {

class Dispatch {
 public:
  // obj:Op(...) for an operation found on `holder` (the type or the one it extends).
  static void PushInstanceMethod(lua_State* L, const Reflect::TypeInfo::Method& method,
                                 const Reflect::TypeInfo& holder);
  // Class.Op(...): its static overloads, or for an operation that has none,
  // its instance overloads with the object first.
  static void PushStaticMethod(lua_State* L, const Reflect::TypeInfo::Method& method,
                               const Reflect::TypeInfo& holder);
  // A metamethod from a static "__unm"-style operation; unary ones drop the
  // dummy second operand Lua passes them.
  static void PushMetamethod(lua_State* L, const Reflect::TypeInfo::Method& method, const Reflect::TypeInfo& holder);

  // Calls the overload of `overloads` (static ones when `self` is null, else
  // instance ones) that fits the values from `first` to the top, and pushes
  // its result; returns the number of results.
  static int Call(lua_State* L, const char* name, std::span<const Reflect::TypeInfo::Overload> overloads, void* self,
                  int first);
};

}  // namespace Lua
