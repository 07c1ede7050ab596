#pragma once
// A function a script hands to Engine.Coroutine.Start, as the routine it runs.
// The engine cannot resume a script function itself: the layer that hosts the
// scripts adds a maker that turns its own functions into routines, and a
// function no maker knows is refused as an argument.
#include <memory>

#include "engine/routine/IEnumerator.h"
#include "reflect/Callable.h"
#include "reflect/ConversionError.h"
#include "reflect/Convert.h"

namespace Engine {

class ScriptRoutine {
 public:
  // Null for a function that is not one of the maker's own.
  using Maker = std::unique_ptr<IEnumerator> (*)(const Reflect::Callable& function);
  static void AddMaker(Maker maker);

  // Throws ConversionError when `value` is no function a maker knows.
  static ScriptRoutine From(const Reflect::Variant& value);

  std::unique_ptr<IEnumerator> Take() && { return std::move(routine_); }

 private:
  explicit ScriptRoutine(std::unique_ptr<IEnumerator> routine) : routine_(std::move(routine)) {}
  std::unique_ptr<IEnumerator> routine_;
};

}  // namespace Engine

template <>
struct Reflect::Convert<Engine::ScriptRoutine> {
  static const TypeRef& Type() { return Convert<std::function<void()>>::Type(); }
  static Engine::ScriptRoutine From(const Variant& v) { return Engine::ScriptRoutine::From(v); }
};
