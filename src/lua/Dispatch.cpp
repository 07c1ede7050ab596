#include "lua/Dispatch.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "lua/ArgBuffer.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"
#include "lua/ObjectBinding.h"
#include "reflect/ArgumentError.h"

namespace Lua {

namespace {

using Method = Reflect::TypeInfo::Method;
using Overload = Reflect::TypeInfo::Overload;

bool takes(const Overload& o, bool isStatic, int n) {
  return o.isStatic == isStatic && o.params.size() == static_cast<std::size_t>(n);
}

int score(lua_State* L, const Overload& o, int first) {
  int total = 0;
  for (std::size_t i = 0; i < o.params.size(); ++i) {
    int fit = Marshal::Fits(L, first + static_cast<int>(i), *o.params[i]);
    if (fit == 0) return -1;
    total += fit;
  }
  return total;
}

// With one overload of the right count there is nothing to choose, and its
// own conversion says best what is wrong with an argument.
const Overload* choose(lua_State* L, std::span<const Overload> overloads, bool isStatic, int first, int n) {
  const Overload* only = nullptr;
  int count = 0;
  for (const Overload& o : overloads)
    if (takes(o, isStatic, n)) only = &o, ++count;
  if (count <= 1) return only;
  const Overload* best = nullptr;
  int bestScore = -1;
  for (const Overload& o : overloads) {
    if (!takes(o, isStatic, n)) continue;
    int s = score(L, o, first);
    if (s > bestScore) best = &o, bestScore = s;
  }
  return best;
}

std::string valueName(lua_State* L, int index) {
  if (const Reflect::TypeInfo* type = ObjectBinding::TypeAt(L, index)) return type->FullName();
  if (lua_type(L, index) == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
  return luaL_typename(L, index);
}

[[noreturn]] void throwNoOverload(lua_State* L, const char* name, std::span<const Overload> overloads, bool isStatic,
                                  int first, int n) {
  std::string counts;
  bool countFits = false;
  for (const Overload& o : overloads) {
    if (o.isStatic != isStatic) continue;
    countFits |= o.params.size() == static_cast<std::size_t>(n);
    std::string c = std::to_string(o.params.size());
    if (counts.find(c) == std::string::npos) counts += (counts.empty() ? "" : " or ") + c;
  }
  if (!countFits) {
    throw std::runtime_error("wrong number of arguments to '" + std::string(name) + "' (" + counts + " expected, got " +
                             std::to_string(n) + ")");
  }
  std::string given;
  for (int i = 0; i < n; ++i) given += (i ? ", " : "") + valueName(L, first + i);
  throw std::runtime_error("bad arguments to '" + std::string(name) + "' (no overload takes (" + given + "))");
}

bool calledAsMethod(lua_State* L) {
  lua_Debug ar;
  if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "n", &ar)) return false;
  return ar.namewhat != nullptr && std::strcmp(ar.namewhat, "method") == 0;
}

// The registry counts from the first parameter; a script that passes the
// object itself as an argument (Class.Op(obj, ...), obj.Op(obj, ...)) counts it.
[[noreturn]] void throwArgument(lua_State* L, const char* name, const Reflect::ArgumentError& e, bool instance) {
  std::string what = e.what();
  std::size_t reason = what.find('(');
  int position = e.Position() + (instance && !calledAsMethod(L) ? 1 : 0);
  throw std::runtime_error("bad argument #" + std::to_string(position) + " to '" + name + "' " +
                           (reason == std::string::npos ? "(" + what + ")" : what.substr(reason)));
}

Reflect::Variant invoke(lua_State* L, const char* name, const Overload& o, void* self,
                        std::span<const Reflect::Variant> args) {
  try {
    return o.invoke(self, args);
  } catch (const Reflect::ArgumentError& e) {
    throwArgument(L, name, e, self != nullptr);
  }
}

const Method& upMethod(lua_State* L) { return *static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1))); }
const Reflect::TypeInfo& upHolder(lua_State* L) {
  return *static_cast<const Reflect::TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

int callInstance(lua_State* L) {
  const Method& m = upMethod(L);
  void* self = ObjectBinding::Self(L, 1, upHolder(L), m.name.c_str());
  return Dispatch::Call(L, m.name.c_str(), m.overloads, self, 2);
}

int callStatic(lua_State* L) {
  const Method& m = upMethod(L);
  return Dispatch::Call(L, m.name.c_str(), m.overloads, nullptr, 1);
}

// Class.Op(obj, ...) for an operation without static overloads.
int callWithSelfFirst(lua_State* L) {
  const Method& m = upMethod(L);
  void* self = ObjectBinding::Self(L, 1, upHolder(L), m.name.c_str());
  return Dispatch::Call(L, m.name.c_str(), m.overloads, self, 2);
}

bool hasStatic(const Method& m) {
  for (const Overload& o : m.overloads)
    if (o.isStatic) return true;
  return false;
}

int callUnary(lua_State* L) {
  lua_settop(L, 1);
  return callStatic(L);
}

// Comparing with a value of another type is false, not an error.
int callEquals(lua_State* L) {
  const Reflect::TypeInfo* left = ObjectBinding::TypeAt(L, 1);
  if (left == nullptr || left != ObjectBinding::TypeAt(L, 2)) {
    lua_pushboolean(L, false);
    return 1;
  }
  return callStatic(L);
}

void pushClosure(lua_State* L, lua_CFunction f, const Method& method, const Reflect::TypeInfo& holder) {
  lua_pushlightuserdata(L, const_cast<Method*>(&method));
  lua_pushlightuserdata(L, const_cast<Reflect::TypeInfo*>(&holder));
  lua_pushcclosure(L, f, 2);
}

}  // namespace

void Dispatch::PushInstanceMethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  pushClosure(L, Guarded<callInstance>, method, holder);
}

void Dispatch::PushStaticMethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  pushClosure(L, hasStatic(method) ? Guarded<callStatic> : Guarded<callWithSelfFirst>, method, holder);
}

void Dispatch::PushMetamethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  const std::string& n = method.name;
  lua_CFunction f = hasStatic(method) ? Guarded<callStatic> : Guarded<callWithSelfFirst>;
  if (n == "__unm" || n == "__len" || n == "__bnot") f = Guarded<callUnary>;
  if (n == "__eq") f = Guarded<callEquals>;
  pushClosure(L, f, method, holder);
}

int Dispatch::Call(lua_State* L, const char* name, std::span<const Overload> overloads, void* self, int first) {
  bool isStatic = self == nullptr;
  int n = std::max(lua_gettop(L) - first + 1, 0);
  const Overload* o = choose(L, overloads, isStatic, first, n);
  if (o == nullptr) throwNoOverload(L, name, overloads, isStatic, first, n);
  ArgBuffer args(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    args.Emplace([&] { return Marshal::ToVariant(L, first + i, *o->params[static_cast<std::size_t>(i)]); });
  Reflect::Variant result = invoke(L, name, *o, self, args.Span());
  if (o->result == nullptr || o->result->kind == Reflect::TypeKind::Void) return 0;
  Marshal::Push(L, result);
  return 1;
}

}  // namespace Lua
