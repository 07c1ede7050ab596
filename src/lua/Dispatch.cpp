/*
 * Carries a script's call to a registered operation across to C++. Each operation becomes a
 * closure with a Plan, worked out once, that records whether a single overload is in question and
 * whether it deals in scalars only. callPlanned then picks the cheapest way: scalars read straight
 * from the stack, variants for a known overload, or Dispatch::Call, which chooses among overloads
 * and words the errors. Constructors enter through Dispatch::Call directly. A null self stands for
 * a static call throughout.
 */
#include "lua/Dispatch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lua/ArgBuffer.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"
#include "lua/ObjectBinding.h"
#include "lua/Vm.h"
#include "reflect/ArgumentError.h"

namespace Lua {

namespace {

using Method = Reflect::TypeInfo::Method;
using Overload = Reflect::TypeInfo::Overload;

bool takes(const Overload& o, bool isStatic, int n) {
  return o.isStatic == isStatic && o.Accepts(static_cast<std::size_t>(n));
}

// Adds up how well the arguments fit. One that does not fit at all, a 0 from Marshal::Fits, rules
// the overload out with -1, while a call without arguments scores 0 and so still qualifies.
int score(lua_State* L, const Overload& o, int first, int n) {
  int total = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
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
  for (const Overload& o : overloads) {
    if (!takes(o, isStatic, n)) continue;
    only = &o;
    ++count;
  }
  // With no candidate this returns null, which the caller reports as an error.
  if (count <= 1) return only;
  const Overload* best = nullptr;
  int bestScore = -1;
  for (const Overload& o : overloads) {
    if (!takes(o, isStatic, n)) continue;
    int s = score(L, o, first, n);
    // The strict comparison keeps the earlier overload on a tie, and an overload scored -1 is not
    // taken, so the result is null when none fits.
    if (s > bestScore) {
      best = &o;
      bestScore = s;
    }
  }
  return best;
}

std::string valueName(lua_State* L, int index) {
  if (const Reflect::TypeInfo* type = ObjectBinding::TypeAt(L, index)) return type->FullName();
  // Integers and floats are told apart because the difference can decide which overload fits.
  if (lua_type(L, index) == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
  return luaL_typename(L, index);
}

[[noreturn]] void throwNoOverload(lua_State* L, const char* name, std::span<const Overload> overloads, bool isStatic,
                                  int first, int n) {
  // The set sorts the ranges and drops duplicates. Overloads taking one argument and two to three
  // arguments are reported as 1 or 2 to 3 expected.
  std::set<std::pair<std::size_t, std::size_t>> counts;
  const Overload* only = nullptr;
  int kind = 0;
  for (const Overload& o : overloads) {
    if (o.isStatic != isStatic) continue;
    counts.insert({o.Required(), o.params.size()});
    only = &o;
    ++kind;
  }
  // A parameter can be named as missing only when a single overload is in question.
  if (kind != 1) only = nullptr;
  // Some overload accepting this count means the types are at fault, and the message lists those
  // instead.
  bool counted = std::any_of(counts.begin(), counts.end(), [&](const auto& c) {
    return static_cast<std::size_t>(n) >= c.first && static_cast<std::size_t>(n) <= c.second;
  });
  if (!counted) {
    std::string expected;
    for (const auto& [least, most] : counts)
      expected += (expected.empty() ? "" : " or ") + std::to_string(least) +
                  (least == most ? "" : " to " + std::to_string(most));
    std::string text = "wrong number of arguments to '" + std::string(name) + "' (" + expected + " expected, got " +
                       std::to_string(n) + ")";
    // With n arguments given, the first one missing has the zero-based index n: after one argument
    // it is ParamName(1).
    if (only != nullptr && static_cast<std::size_t>(n) < only->Required())
      text += ": '" + only->ParamName(static_cast<std::size_t>(n)) + "' is missing";
    throw std::runtime_error(text);
  }
  std::string given;
  for (int i = 0; i < n; ++i) given += (i ? ", " : "") + valueName(L, first + i);
  throw std::runtime_error("bad arguments to '" + std::string(name) + "' (no overload takes (" + given + "))");
}

bool calledAsMethod(lua_State* L) {
  lua_Debug ar;
  // Level 0 is the C function now running, and "n" asks how it was called; obj:Op() is reported as
  // a method.
  if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "n", &ar)) return false;
  return ar.namewhat != nullptr && std::strcmp(ar.namewhat, "method") == 0;
}

// The registry counts from the first parameter; a script that passes the
// object itself as an argument (Class.Op(obj, ...), obj.Op(obj, ...)) counts it.
[[noreturn]] void throwArgument(lua_State* L, const char* name, const Reflect::ArgumentError& e, bool instance) {
  std::string what = e.what();
  // Keeps the message from its first bracket on, since the position in front of it is worded anew.
  // A text without a bracket is put in brackets whole.
  std::size_t reason = what.find('(');
  std::string detail = reason == std::string::npos ? "(" + what + ")" : what.substr(reason);
  // A position of zero or less points at no single argument, so the message names the call only.
  if (e.Position() <= 0) throw std::runtime_error("bad call to '" + std::string(name) + "' " + detail);
  // For a bad first parameter, obj:Op(x) reports argument 1, while Class.Op(obj, x) reports
  // argument 2.
  int position = e.Position() + (instance && !calledAsMethod(L) ? 1 : 0);
  throw std::runtime_error("bad argument #" + std::to_string(position) + " to '" + name + "' " + detail);
}

// Runs `call`, turning an argument the registry rejects into a script error
// naming the operation.
template <class Call>
auto invoke(lua_State* L, const char* name, void* self, Call call) {
  // Only ArgumentError is reworded; other exceptions pass through to the caller.
  try {
    return call();
  } catch (const Reflect::ArgumentError& e) {
    throwArgument(L, name, e, self != nullptr);
  }
}

// How an argument or result of an overload of scalars crosses the stack.
enum class Slot : std::uint8_t { None, Integer, Number, Boolean };

// None covers both a void result and a type that is no scalar, so planFor treats None for a
// parameter as a reason to give up the scalar path.
Slot slotOf(const Reflect::TypeRef& type) {
  switch (type.kind) {
    case Reflect::TypeKind::Void: return Slot::None;
    case Reflect::TypeKind::Bool: return Slot::Boolean;
    case Reflect::TypeKind::Int32:
    case Reflect::TypeKind::Int64:
    case Reflect::TypeKind::Enum: return Slot::Integer;
    case Reflect::TypeKind::Float:
    case Reflect::TypeKind::Double: return Slot::Number;
    default: return Slot::None;
  }
}

// What a closure for one operation needs on each call, worked out when the
// closure is made.
struct Plan {
  // Method and holder are pointed to, not copied, so the type's registration must outlive the
  // closure.
  const Method* method;
  const Reflect::TypeInfo* holder;
  // The one overload of the kind the closure calls, if there is only one.
  const Overload* only;
  // The number of declared parameters of only, or 0 when only is null.
  int arity;
  // The fewest arguments it takes: those after take their defaults.
  int required;
  // `only` takes and gives scalars only: it is called without variants, its
  // arguments read and its result pushed as these slots say.
  bool scalars;
  // Meaningful only while scalars is true, and then for the first arity entries.
  std::array<Slot, ArgBuffer::kCapacity> params;
  // Indexed by parameter, not by default: the entries from required up to arity are filled.
  std::array<Reflect::ScalarValue, ArgBuffer::kCapacity> defaults;
  Slot result;
};

// A default as the scalar its parameter's slot reads; NameParams made sure it is of that kind.
Reflect::ScalarValue scalarOf(const Reflect::Variant& value, Slot slot) {
  switch (slot) {
    case Slot::Integer: return {.i = value.AsInt()};
    case Slot::Number: return {.f = value.AsFloat()};
    case Slot::Boolean: return {.b = value.AsBool()};
    case Slot::None: break;
  }
  // Reached for None only, which planFor does not pass.
  return {};
}

bool returnsValue(const Overload& o) { return o.result != nullptr && o.result->kind != Reflect::TypeKind::Void; }

Plan planFor(const Method& method, const Reflect::TypeInfo& holder, bool isStatic) {
  Plan plan{&method, &holder, nullptr, 0, 0, false, {}, {}, Slot::None};
  int count = 0;
  for (const Overload& o : method.overloads) {
    if (o.isStatic != isStatic) continue;
    ++count;
    plan.only = &o;
  }
  // With several overloads, or none of the wanted kind, only goes back to null and callPlanned
  // uses the general path for each call.
  if (count != 1) {
    plan.only = nullptr;
    return plan;
  }
  const Overload& o = *plan.only;
  plan.arity = static_cast<int>(o.params.size());
  plan.required = static_cast<int>(o.Required());
  // The slot and default arrays have a fixed size, so an overload with more parameters than
  // kCapacity is not planned as scalars.
  plan.scalars = o.invoke.TakesScalars() && plan.arity <= ArgBuffer::kCapacity;
  // The loop ends at the first parameter that is no scalar; the slots filled before it are then
  // not used.
  for (int i = 0; i < plan.arity && plan.scalars; ++i) {
    auto at = static_cast<std::size_t>(i);
    plan.params[at] = slotOf(*o.params[at]);
    plan.scalars = plan.params[at] != Slot::None;
    // With two required parameters out of three, parameter 2 takes defaults[0].
    if (plan.scalars && i >= plan.required)
      plan.defaults[at] = scalarOf(o.defaults[at - o.Required()], plan.params[at]);
  }
  if (returnsValue(o)) plan.result = slotOf(*o.result);
  return plan;
}

const Plan& upPlan(lua_State* L) { return *static_cast<const Plan*>(lua_touserdata(L, lua_upvalueindex(1))); }

int invokeAndPush(lua_State* L, const char* name, const Overload& o, void* self,
                  std::span<const Reflect::Variant> args) {
  Reflect::Variant result = invoke(L, name, self, [&] { return o.Call(self, args); });
  // An operation without a result returns no values at all, rather than one nil.
  if (!returnsValue(o)) return 0;
  // Integers are pushed directly, sparing the common case a trip through Marshal.
  if (result.Kind() == Reflect::VariantKind::Int)
    lua_pushinteger(L, result.AsInt());
  else
    Marshal::Push(L, result);
  return 1;
}

// Goes back to all overloads of the operation. It reads the arguments from the stack again, so the
// stack must still be as the script left it.
int callGeneral(lua_State* L, const Plan& plan, void* self, int first) {
  return Dispatch::Call(L, plan.method->name.c_str(), plan.method->overloads, self, first);
}

// Reads the argument at `index` into `value` as `slot` says; false when it is
// not of that kind.
bool readScalar(lua_State* L, int index, Slot slot, Reflect::ScalarValue& value) {
  int isNumber = 0;
  switch (slot) {
    // Follows Lua's own conversions: 3.0 and the string "3" are accepted as 3, while 3.5 is not.
    case Slot::Integer: value.i = lua_tointegerx(L, index, &isNumber); return isNumber != 0;
    case Slot::Number: value.f = lua_tonumberx(L, index, &isNumber); return isNumber != 0;
    // Any Lua value converts to a boolean, so the type test alone decides whether the argument is
    // accepted.
    case Slot::Boolean: value.b = lua_toboolean(L, index) != 0; return lua_type(L, index) == LUA_TBOOLEAN;
    case Slot::None: break;
  }
  return false;
}

// Arguments and result stay scalars all the way. An argument of another kind
// leaves the call to the general path, which says what is wrong with it.
int callScalars(lua_State* L, const Plan& plan, void* self, int first, int n) {
  Reflect::ScalarValue args[ArgBuffer::kCapacity];
  // Nothing has been called yet when an argument fails to read, so starting over on the general
  // path cannot run the operation twice.
  for (int i = 0; i < n; ++i)
    if (!readScalar(L, first + i, plan.params[static_cast<std::size_t>(i)], args[i]))
      return callGeneral(L, plan, self, first);
  // CallScalars gets the full parameter list: with one argument given and an arity of three,
  // entries 1 and 2 come from the defaults.
  for (int i = n; i < plan.arity; ++i) args[i] = plan.defaults[static_cast<std::size_t>(i)];
  Reflect::ScalarValue result =
      invoke(L, plan.method->name.c_str(), self, [&] { return plan.only->invoke.CallScalars(self, args); });
  switch (plan.result) {
    case Slot::None: return 0;
    case Slot::Integer: lua_pushinteger(L, result.i); return 1;
    case Slot::Number: lua_pushnumber(L, result.f); return 1;
    case Slot::Boolean: lua_pushboolean(L, result.b); return 1;
  }
  return 0;
}

int callPlanned(lua_State* L, const Plan& plan, void* self, int first) {
  const Overload* o = plan.only;
  // With three values on the stack and first at 2, two arguments were passed.
  int n = lua_gettop(L) - first + 1;
  // A wrong count also takes the general path, because the error text is made there.
  if (o == nullptr || n < plan.required || n > plan.arity) return callGeneral(L, plan, self, first);
  if (plan.scalars) return callScalars(L, plan, self, first, n);
  ArgBuffer args;
  for (int i = 0; i < n; ++i) args.Emplace([&] { return Marshal::ToVariant(L, first + i, *o->params[i]); });
  return invokeAndPush(L, plan.method->name.c_str(), *o, self, args.Span());
}

// obj:Op(...), and Class.Op(obj, ...) for an operation without static overloads.
int callInstance(lua_State* L) {
  Vm::ScriptCall call(L);
  const Plan& plan = upPlan(L);
  void* self = ObjectBinding::Self(L, 1, *plan.holder, plan.method->name.c_str());
  // The object sits at index 1, so the arguments begin at 2.
  return callPlanned(L, plan, self, 2);
}

int callStatic(lua_State* L) {
  Vm::ScriptCall call(L);
  return callPlanned(L, upPlan(L), nullptr, 1);
}

bool hasStatic(const Method& m) {
  for (const Overload& o : m.overloads)
    if (o.isStatic) return true;
  return false;
}

int callUnary(lua_State* L) {
  // Lua passes the operand of a unary operator twice; without this the call would count two
  // arguments.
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

void pushClosure(lua_State* L, lua_CFunction f, const Method& method, const Reflect::TypeInfo& holder, bool isStatic) {
  // The userdata has no metatable and so no __gc: Plan has to stay trivially destructible. As the
  // closure's upvalue it lives as long as the closure.
  new (lua_newuserdatauv(L, sizeof(Plan), 0)) Plan(planFor(method, holder, isStatic));
  lua_pushcclosure(L, f, 1);
}

}  // namespace

void Dispatch::PushInstanceMethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  pushClosure(L, Guarded<callInstance>, method, holder, false);
}

void Dispatch::PushStaticMethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  // One static overload makes the whole closure static, and the instance overloads of that name
  // are then reached through an object only.
  bool isStatic = hasStatic(method);
  pushClosure(L, isStatic ? Guarded<callStatic> : Guarded<callInstance>, method, holder, isStatic);
}

void Dispatch::PushMetamethod(lua_State* L, const Method& method, const Reflect::TypeInfo& holder) {
  const std::string& n = method.name;
  bool isStatic = hasStatic(method);
  lua_CFunction f = isStatic ? Guarded<callStatic> : Guarded<callInstance>;
  // These tests come after the general choice because they override it for operators that need
  // their arguments trimmed or compared first.
  if (n == "__unm" || n == "__len" || n == "__bnot") f = Guarded<callUnary>;
  if (n == "__eq") f = Guarded<callEquals>;
  pushClosure(L, f, method, holder, isStatic);
}

int Dispatch::Call(lua_State* L, const char* name, std::span<const Overload> overloads, void* self, int first) {
  bool isStatic = self == nullptr;
  int n = std::max(lua_gettop(L) - first + 1, 0);
  const Overload* o = choose(L, overloads, isStatic, first, n);
  if (o == nullptr) throwNoOverload(L, name, overloads, isStatic, first, n);
  // The index counts from zero, so argument i lies at first + i on the stack.
  auto convert = [&](int i) { return Marshal::ToVariant(L, first + i, *o->params[static_cast<std::size_t>(i)]); };
  // ArgBuffer has room for kCapacity variants and does not check; longer lists go into a vector
  // below.
  if (n <= ArgBuffer::kCapacity) {
    ArgBuffer args;
    for (int i = 0; i < n; ++i) args.Emplace([&] { return convert(i); });
    // The span holds only the arguments actually passed, so parameters left to their defaults are
    // not in it.
    return invokeAndPush(L, name, *o, self, args.Span());
  }
  std::vector<Reflect::Variant> args;
  for (int i = 0; i < n; ++i) args.push_back(convert(i));
  return invokeAndPush(L, name, *o, self, args);
}

}  // namespace Lua
