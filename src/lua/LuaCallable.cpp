/*
 * Lets the class registry call a script function: variants go in and exactly one result comes out,
 * nil when the function returns nothing.
 */
#include "lua/LuaCallable.h"

#include "lua/Marshal.h"
#include "lua/CallFrame.h"

namespace Lua {

Reflect::Variant LuaCallable::Call(std::span<const Reflect::Variant> args) {
  int nargs = static_cast<int>(args.size());
  CallFrame frame(function_, nargs);
  for (const Reflect::Variant& arg : args) Marshal::Push(frame.State(), arg);
  frame.Run(nargs, 1);
  return Marshal::ToVariant(frame.State(), -1);
}

bool LuaCallable::SameAs(const Reflect::Callable& other) const {
  // A callable of another kind gives null here and so compares unequal.
  const auto* script = dynamic_cast<const LuaCallable*>(&other);
  return script != nullptr && script->function_ == function_;
}

}  // namespace Lua
