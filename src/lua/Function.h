#pragma once
// A Lua function of fixed argument and result types, for callbacks that run
// every frame: arguments are pushed as they are, with no variant in between.
//   Lua::Function<void(float, float)> onUpdate = table.Get<Lua::Function<void(float, float)>>("OnUpdate");
//   if (onUpdate) onUpdate(elapse, realElapse);
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "lua/CallFrame.h"
#include "lua/LuaFunction.h"
#include "lua/ScriptError.h"
#include "lua/Stack.h"

namespace Lua {

namespace detail {
[[noreturn]] void ThrowBadResult(const char* reason);
}

template <class Signature>
class Function;

template <class R, class... A>
class Function<R(A...)> {
 public:
  Function() = default;
  explicit Function(LuaFunction function) : function_(std::move(function)) {}

  explicit operator bool() const { return static_cast<bool>(function_); }
  const LuaFunction& Raw() const { return function_; }
  void Dispose() { function_.Dispose(); }

  // Throws ScriptError when the call fails or its result does not convert.
  R operator()(A... args) const {
    constexpr int nargs = static_cast<int>(sizeof...(A));
    CallFrame frame(function_, nargs);
    (Stack<std::remove_cvref_t<A>>::Push(frame.State(), args), ...);
    frame.Run(nargs, std::is_void_v<R> ? 0 : 1);
    if constexpr (!std::is_void_v<R>) {
      try {
        return Stack<std::remove_cvref_t<R>>::Read(frame.State(), -1);
      } catch (const Reflect::ConversionError& e) {
        detail::ThrowBadResult(e.what());
      }
    }
  }

 private:
  LuaFunction function_;
};

template <class R, class... A>
struct Stack<Function<R(A...)>> {
  static void Push(lua_State* L, const Function<R(A...)>& value) { Stack<LuaFunction>::Push(L, value.Raw()); }
  static Function<R(A...)> Read(lua_State* L, int index) { return Function<R(A...)>(Stack<LuaFunction>::Read(L, index)); }
};

}  // namespace Lua
