/*
 * Runs a script function as an engine routine on a Lua thread of its own. The constructor leaves
 * the function on that thread's stack, and each MoveNext resumes it and keeps the wait object it
 * yields for Current. Returning, failing or yielding a wrong value drops the thread reference,
 * after which MoveNext reports false.
 */
#include "lua/LuaCoroutine.h"

#include <memory>
#include <string>

#include "lua/LuaCallable.h"
#include "lua/ObjectBinding.h"
#include "lua/ScriptError.h"
#include "lua/StackGuard.h"
#include "lua/Vm.h"

namespace Lua {

LuaCoroutine::LuaCoroutine(const LuaFunction& function) {
  lua_State* L = function.State();
  if (L == nullptr) throw ScriptError("Engine.Coroutine.Start needs a live script function");
  StackGuard restore(L);
  co_ = lua_newthread(L);
  // co_ is a bare pointer that the collector does not see; this reference keeps the thread alive
  // between resumes.
  thread_ = LuaReference::FromStack(L, -1);
  function.Push(co_);
}

bool LuaCoroutine::MoveNext() {
  current_ = nullptr;
  if (!thread_ || !Vm::Of(thread_.State())->Usable()) return false;
  Vm::Running running(Vm::Of(thread_.State()));
  int count = 0;
  switch (lua_resume(co_, nullptr, 0, &count)) {
    case LUA_YIELD: current_ = TakeYielded(count); return true;
    case LUA_OK: thread_.Dispose(); return false;
    default: Fail();
  }
}

Reflect::Ref<Engine::YieldInstruction> LuaCoroutine::TakeYielded(int count) {
  // Two values yielded with the top at 2 give first = 1; only that one is examined, but all are
  // popped before the next resume.
  int first = lua_gettop(co_) - count + 1;
  Reflect::Ref<Engine::YieldInstruction> wait;
  std::string refused;
  if (count > 0 && !lua_isnil(co_, first)) {
    const Reflect::TypeInfo* type = ObjectBinding::TypeAt(co_, first);
    if (type != nullptr && type->Category() != Reflect::TypeCategory::Value)
      wait = Reflect::Ref<Engine::YieldInstruction>(
          dynamic_cast<Engine::YieldInstruction*>(ObjectBinding::ObjectAt(co_, first).Get()));
    if (!wait) refused = type ? type->FullName() : luaL_typename(co_, first);
  }
  lua_pop(co_, count);
  if (!refused.empty()) {
    thread_.Dispose();
    throw ScriptError("a routine of Engine.Coroutine yields wait objects or nil, got " + refused);
  }
  return wait;
}

void LuaCoroutine::Fail() {
  lua_State* L = thread_.State();
  const char* text = lua_tostring(co_, -1);
  std::string message = text ? text : std::string("(error object is a ") + luaL_typename(co_, -1) + " value)";
  // The traceback has to come before lua_resetthread, which unwinds the frames it describes.
  luaL_traceback(L, co_, nullptr, 0);
  std::string traceback = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_resetthread(co_);
  thread_.Dispose();
  throw ScriptError(message, traceback);
}

std::unique_ptr<Engine::IEnumerator> LuaCoroutine::Make(const Reflect::Callable& function) {
  const auto* script = dynamic_cast<const LuaCallable*>(&function);
  if (script == nullptr) return nullptr;
  return std::make_unique<LuaCoroutine>(script->Function());
}

}  // namespace Lua
