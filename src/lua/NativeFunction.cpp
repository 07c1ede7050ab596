/*
 * Push keeps a shared_ptr to the callable in a garbage-collected userdata, the only upvalue of a C
 * closure that runs `call`. At recognises that closure by its function pointer and copies the
 * shared_ptr back out.
 */
#include "lua/NativeFunction.h"

#include <new>
#include <vector>

#include "lua/ArgBuffer.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"

namespace Lua {

namespace {

constexpr const char* kMetatable = "Lua.NativeFunction";
using Holder = std::shared_ptr<Reflect::Callable>;

int collect(lua_State* L) {
  static_cast<Holder*>(lua_touserdata(L, 1))->~Holder();
  return 0;
}

int call(lua_State* L) {
  const Holder& callable = *static_cast<Holder*>(lua_touserdata(L, lua_upvalueindex(1)));
  int n = lua_gettop(L);
  // ArgBuffer has a fixed capacity, so longer argument lists go into a vector.
  if (n <= ArgBuffer::kCapacity) {
    ArgBuffer args;
    for (int i = 1; i <= n; ++i) args.Emplace([&] { return Marshal::ToVariant(L, i); });
    Marshal::Push(L, callable->Call(args.Span()));
  } else {
    std::vector<Reflect::Variant> args;
    for (int i = 1; i <= n; ++i) args.push_back(Marshal::ToVariant(L, i));
    Marshal::Push(L, callable->Call(args));
  }
  return 1;
}

}  // namespace

void NativeFunction::Push(lua_State* L, std::shared_ptr<Reflect::Callable> callable) {
  new (lua_newuserdatauv(L, sizeof(Holder), 0)) Holder(std::move(callable));
  if (luaL_newmetatable(L, kMetatable)) {
    // Lua finalizes a userdata only if its metatable already has __gc when it is set, so this must
    // precede lua_setmetatable.
    lua_pushcfunction(L, Guarded<collect>);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, Guarded<call>, 1);
}

std::shared_ptr<Reflect::Callable> NativeFunction::At(lua_State* L, int index) {
  if (lua_tocfunction(L, index) != Guarded<call>) return nullptr;
  if (lua_getupvalue(L, index, 1) == nullptr) return nullptr;
  auto* holder = static_cast<Holder*>(luaL_testudata(L, -1, kMetatable));
  Holder callable = holder ? *holder : nullptr;
  lua_pop(L, 1);
  return callable;
}

}  // namespace Lua
