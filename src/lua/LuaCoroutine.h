#pragma once
// A script function run as an engine routine (Engine.Coroutine.Start(fn)):
// a Lua thread resumed by the engine, which waits on what it yields, a wait
// object or nil for the next frame. A failure inside ends the routine and
// comes out of MoveNext as a ScriptError.
#include <memory>

#include <lua.hpp>

#include "engine/routine/IEnumerator.h"
#include "lua/LuaFunction.h"
#include "lua/LuaReference.h"
#include "reflect/Callable.h"

namespace Lua {

class LuaCoroutine final : public Engine::IEnumerator {
 public:
  explicit LuaCoroutine(const LuaFunction& function);

  bool MoveNext() override;
  Reflect::Ref<Engine::YieldInstruction> Current() override { return current_; }

  // The routine of a script function, for Engine::ScriptRoutine; null for a
  // function that is not a script's.
  static std::unique_ptr<Engine::IEnumerator> Make(const Reflect::Callable& function);

 private:
  Reflect::Ref<Engine::YieldInstruction> TakeYielded(int count);
  [[noreturn]] void Fail();

  LuaReference thread_;
  lua_State* co_ = nullptr;
  Reflect::Ref<Engine::YieldInstruction> current_;
};

}  // namespace Lua
