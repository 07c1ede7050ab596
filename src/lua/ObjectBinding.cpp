/*
 * Gives each registered type one metatable per VM, built on first use, and wraps objects and
 * values in userdata that carry it. Object userdata stores an ObjectRef and value userdata the raw
 * bytes, so the type must be known before the memory is read. Member access goes through index or
 * newIndex to lookup, which fills a members table shared by both the first time a name is used.
 * Install must run before a live object is pushed, because it creates the identity cache
 * PushObject reads.
 */
#include "lua/ObjectBinding.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lua/Dispatch.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"
#include "lua/Vm.h"
#include "reflect/ConversionError.h"

namespace Lua {

namespace {

using Reflect::TypeInfo;
using Method = TypeInfo::Method;
using Field = TypeInfo::Field;

// Lua looks these up raw in the metatable, not through __index, so setMetamethods has to place
// them there.
constexpr const char* kMetamethods[] = {"__add", "__sub", "__mul",  "__div", "__mod", "__pow",    "__unm",
                                        "__idiv", "__band", "__bor", "__bxor", "__shl", "__shr", "__bnot",
                                        "__concat", "__len", "__eq",  "__lt",   "__le", "__tostring"};

bool isValue(const TypeInfo& type) { return type.Category() == Reflect::TypeCategory::Value; }

[[noreturn]] void throwDestroyed(const Reflect::ObjectRef& ref, const char* doing, std::string_view member) {
  std::string type = ref.Type() ? ref.Type()->FullName() : "object";
  throw std::runtime_error("attempt to use a destroyed " + type + " (" + doing + " '" + std::string(member) + "')");
}

// An operation as TypeInfo::FindMethod finds it (own and inherited operations
// first, then extensions), with the type that holds it.
struct Found {
  const Method* method = nullptr;
  const TypeInfo* holder = nullptr;
};

// Each walk goes from the type to its bases, so a derived operation hides a base one. Extensions
// wait for the second walk, so even an inherited operation beats an extension on the type itself.
Found findMethod(const TypeInfo& type, std::string_view name) {
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base())
    for (const Method& m : t->Methods())
      if (m.name == name) return {&m, t};
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base())
    for (const Method& m : t->Extensions())
      if (m.name == name) return {&m, t};
  return {};
}

const TypeInfo& upType(lua_State* L) { return *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1))); }

// The storage a field accessor receives for the userdata at 1.
void* selfFor(lua_State* L, const TypeInfo& type, const char* doing, std::string_view member) {
  if (isValue(type)) return lua_touserdata(L, 1);
  const Reflect::ObjectRef& ref = ObjectBinding::ObjectAt(L, 1);
  Reflect::Object* object = ref.Get();
  if (object == nullptr) throwDestroyed(ref, doing, member);
  return object;
}

// True for nil or a missing argument too. The category is checked before ObjectAt because value
// userdata holds no ObjectRef.
int isNull(lua_State* L) {
  const TypeInfo* type = ObjectBinding::TypeAt(L, 1);
  bool null = lua_isnoneornil(L, 1) || (type && !isValue(*type) && ObjectBinding::ObjectAt(L, 1).Get() == nullptr);
  lua_pushboolean(L, null);
  return 1;
}

// Finds what `key` names on the type and caches it in the members table
// (upvalue 2): an operation as its function, a field as a light userdata,
// anything else as false.
void resolve(lua_State* L, const TypeInfo& type) {
  std::size_t length = 0;
  const char* key = lua_tolstring(L, 2, &length);
  std::string_view name(key, length);
  // Tested first, so it hides a member of the same name on the type; a field likewise hides an
  // operation.
  if (name == "IsNull") {
    lua_pushcfunction(L, Guarded<isNull>);
  } else if (const Field* field = type.FindField(name)) {
    lua_pushlightuserdata(L, const_cast<Field*>(field));
  } else if (Found found = findMethod(type, name); found.method) {
    Dispatch::PushInstanceMethod(L, *found.method, *found.holder);
  } else {
    // False, not nil: a table cannot store nil, and the name would be searched again on each
    // access.
    lua_pushboolean(L, false);
  }
  // With the result r on top, the stack grows to r, key, r; lua_rawset pops two and leaves r for
  // lookup.
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, lua_upvalueindex(2));
}

int lookup(lua_State* L, const TypeInfo& type) {
  lua_pushvalue(L, 2);
  int kind = lua_rawget(L, lua_upvalueindex(2));
  if (kind == LUA_TNIL && lua_type(L, 2) == LUA_TSTRING) {
    lua_pop(L, 1);
    resolve(L, type);
    kind = lua_type(L, -1);
  }
  return kind;
}

int index(lua_State* L) {
  const TypeInfo& type = upType(L);
  int kind = lookup(L, type);
  if (kind == LUA_TFUNCTION) return 1;
  if (kind != LUA_TLIGHTUSERDATA) {
    lua_pushnil(L);
    return 1;
  }
  const Field& field = *static_cast<const Field*>(lua_touserdata(L, -1));
  // A static field needs no live object, so it can be read even through a destroyed one.
  void* self = field.isStatic ? nullptr : selfFor(L, type, "reading", field.name);
  Marshal::Push(L, field.get(self));
  return 1;
}

int newIndex(lua_State* L) {
  const TypeInfo& type = upType(L);
  std::string_view name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
  // An operation is cached as a function, so assigning to it fails here like an unknown name.
  if (lookup(L, type) != LUA_TLIGHTUSERDATA)
    throw std::runtime_error(type.FullName() + " has no field '" + std::string(name) + "'");
  const Field& field = *static_cast<const Field*>(lua_touserdata(L, -1));
  if (!field.set) throw std::runtime_error("field '" + field.name + "' of " + type.FullName() + " is read-only");
  void* self = field.isStatic ? nullptr : selfFor(L, type, "writing", field.name);
  Reflect::Variant value = Marshal::ToVariant(L, 3, *field.type);
  try {
    field.set(self, value);
  } catch (const Reflect::ConversionError& e) {
    throw std::runtime_error("bad value for field '" + field.name + "' of " + type.FullName() + " (" + e.what() + ")");
  }
  return 0;
}

int collect(lua_State* L) {
  static_cast<Reflect::ObjectRef*>(lua_touserdata(L, 1))->~ObjectRef();
  return 0;
}

int valueEquals(lua_State* L) {
  const TypeInfo* type = ObjectBinding::TypeAt(L, 1);
  bool equal = type != nullptr && type == ObjectBinding::TypeAt(L, 2) &&
               std::memcmp(lua_touserdata(L, 1), lua_touserdata(L, 2), type->ValueSize()) == 0;
  lua_pushboolean(L, equal);
  return 1;
}

void setMetamethods(lua_State* L, const TypeInfo& type) {
  for (const char* name : kMetamethods) {
    Found found = findMethod(type, name);
    if (found.method == nullptr) continue;
    Dispatch::PushMetamethod(L, *found.method, *found.holder);
    lua_setfield(L, -2, name);
  }
  // Objects need no such fallback: the identity cache gives one userdata per object, so plain
  // equality works.
  if (isValue(type) && findMethod(type, "__eq").method == nullptr) {
    lua_pushcfunction(L, Guarded<valueEquals>);
    lua_setfield(L, -2, "__eq");
  }
}

void newMetatable(lua_State* L, const TypeInfo& type) {
  lua_createtable(L, 1, 8);
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  // TypeAt reads the type back from slot 1.
  lua_rawseti(L, -2, 1);
  lua_pushstring(L, type.FullName().c_str());
  lua_setfield(L, -2, "__name");
  // Scripts see the type's name instead of the table that guards its userdata.
  lua_pushstring(L, type.FullName().c_str());
  lua_setfield(L, -2, "__metatable");
  lua_newtable(L);  // members, shared by __index and __newindex
  const std::pair<const char*, lua_CFunction> accessors[] = {{"__index", Guarded<index>}, {"__newindex", Guarded<newIndex>}};
  for (auto [event, function] : accessors) {
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, function, 2);
    lua_setfield(L, -3, event);
  }
  lua_pop(L, 1);
  if (!isValue(type)) {
    lua_pushcfunction(L, Guarded<collect>);
    lua_setfield(L, -2, "__gc");
  }
  setMetamethods(L, type);
}

void pushMetatable(lua_State* L, const TypeInfo& type) {
  Vm* vm = Vm::Of(L);
  auto it = vm->metatables.find(&type);
  if (it != vm->metatables.end()) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
    return;
  }
  newMetatable(L, type);
  lua_pushvalue(L, -1);
  // luaL_ref pops the copy and leaves the metatable for the caller; the registry keeps it alive.
  vm->metatables.emplace(&type, luaL_ref(L, LUA_REGISTRYINDEX));
}

}  // namespace

void ObjectBinding::Install(lua_State* L) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // Weak values let unused userdata be collected. Lua clears such an entry before it runs the
  // finalizer, so the cache cannot hand out userdata whose reference is already destroyed.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  Vm::Of(L)->identityCache = luaL_ref(L, LUA_REGISTRYINDEX);
}

void ObjectBinding::PushObject(lua_State* L, const Reflect::ObjectRef& object) {
  Reflect::Object* target = object.Get();
  if (target == nullptr) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, Vm::Of(L)->identityCache);
  auto key = static_cast<lua_Integer>(object.Id());
  if (lua_rawgeti(L, -1, key) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  // Constructed before the metatable is set, so collect cannot meet an unconstructed reference.
  new (lua_newuserdatauv(L, sizeof(Reflect::ObjectRef), 0)) Reflect::ObjectRef(object);
  pushMetatable(L, target->GetType());
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, key);
  lua_remove(L, -2);
}

// Each push makes new userdata, so values have no identity and compare through __eq.
void ObjectBinding::PushValue(lua_State* L, const Reflect::ValueBox& value) {
  const TypeInfo& type = *value.Type();
  std::memcpy(lua_newuserdatauv(L, type.ValueSize(), 0), value.Data(), type.ValueSize());
  pushMetatable(L, type);
  lua_setmetatable(L, -2);
}

const TypeInfo* ObjectBinding::TypeAt(lua_State* L, int index) {
  // The C API's lua_getmetatable ignores the __metatable field, so this gets the real table and
  // not the type's name.
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  lua_rawgeti(L, -1, 1);
  const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return type;
}

// Accepts types derived from `owner`. Calling an operation with a dot and no argument ends in the
// last error, with "got no value"; a destroyed object gets its own message.
void* ObjectBinding::Self(lua_State* L, int index, const TypeInfo& owner, const char* operation) {
  const TypeInfo* type = TypeAt(L, index);
  if (type != nullptr && type->IsA(owner)) {
    if (isValue(*type)) return lua_touserdata(L, index);
    const Reflect::ObjectRef& ref = ObjectAt(L, index);
    if (Reflect::Object* object = ref.Get()) return object;
    throwDestroyed(ref, "calling", operation);
  }
  std::string given = type ? type->FullName() : luaL_typename(L, index);
  throw std::runtime_error("calling '" + std::string(operation) + "' on bad self (" + owner.FullName() +
                           " expected, got " + given + ")");
}

}  // namespace Lua
