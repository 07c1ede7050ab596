#pragma once
// A script function as the class registry calls it: C++ callbacks taken from
// Lua hold a reference to the function, and a failing call throws ScriptError.
#include <span>

#include "lua/LuaFunction.h"
#include "reflect/Callable.h"
#include "reflect/Variant.h"

namespace Lua {

class LuaCallable final : public Reflect::Callable {
 public:
  explicit LuaCallable(LuaFunction function) : function_(std::move(function)) {}
  Reflect::Variant Call(std::span<const Reflect::Variant> args) override;
  bool SameAs(const Reflect::Callable& other) const override;
  const LuaFunction& Function() const { return function_; }

 private:
  LuaFunction function_;
};

}  // namespace Lua
