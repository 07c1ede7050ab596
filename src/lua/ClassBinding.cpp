/*
 * Builds the tables through which scripts see registered types. Install puts one root table per
 * top-level namespace into the globals; the rest appears on demand, when an __index handler looks
 * a missing key up in the registry and stores what it finds. PushClass keeps one table per type
 * and Lua state in the Vm, so every path to a class yields the same table. Calls of operations and
 * constructors are handed on to Dispatch.
 */
#include "lua/ClassBinding.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "lua/Dispatch.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"
#include "lua/Vm.h"
#include "reflect/ConversionError.h"
#include "reflect/Registry.h"

namespace Lua {

namespace {

using Reflect::TypeInfo;

bool isNamespace(std::string_view path) {
  for (const TypeInfo* type : Reflect::Registry::Types()) {
    std::string_view ns = type->Namespace();
    // The dot test stops half names from matching: for Game.Runtime, the paths Game and
    // Game.Runtime match, but Ga does not.
    if (ns == path || (ns.size() > path.size() && ns.starts_with(path) && ns[path.size()] == '.')) return true;
  }
  return false;
}

void pushNamespace(lua_State* L, const std::string& path);

// A namespace table's missing key: a class or a nested namespace, kept in the
// table once found.
int namespaceIndex(lua_State* L) {
  // Keys that are not strings read as nil. The type is tested first because lua_tostring would
  // turn a number into a string in place.
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  std::string path = std::string(lua_tostring(L, lua_upvalueindex(1))) + "." + lua_tostring(L, 2);
  // A class is looked up first, so it wins over a namespace with the same path.
  if (const TypeInfo* type = Reflect::Registry::Find(path))
    ClassBinding::PushClass(L, *type);
  else if (isNamespace(path))
    pushNamespace(L, path);
  else
    return 0;
  // The key and the value are copied because rawset pops both; the original value stays on top as
  // the result.
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, 1);
  return 1;
}

void pushNamespace(lua_State* L, const std::string& path) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushstring(L, path.c_str());
  lua_pushcclosure(L, Guarded<namespaceIndex>, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
}

// The closures hold a bare pointer to the TypeInfo, so a registered type must outlive the Lua
// state.
const TypeInfo& upType(lua_State* L) { return *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1))); }

const TypeInfo::Field* staticField(const TypeInfo& type, std::string_view name) {
  const TypeInfo::Field* field = type.FindField(name);
  // An instance field is reported as missing, since a class table has no object to read it from.
  return field && field->isStatic ? field : nullptr;
}

// Static fields are read each time; operations and nested types are kept in
// the class table once found.
int classIndex(lua_State* L) {
  const TypeInfo& type = upType(L);
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  // The view points into the Lua string at index 2, so that value has to stay on the stack while
  // the name is used.
  std::string_view name = lua_tostring(L, 2);
  if (const TypeInfo::Field* field = staticField(type, name)) {
    Marshal::Push(L, field->get(nullptr));
    return 1;
  }
  // Instance operations are found here as well: PushStaticMethod makes them callable as
  // Class.Op(obj, ...).
  if (const TypeInfo::Method* method = type.FindMethod(name)) {
    Dispatch::PushStaticMethod(L, *method, type);
  } else if (const TypeInfo* nested = Reflect::Registry::Find(type.FullName() + "." + std::string(name))) {
    ClassBinding::PushClass(L, *nested);
  } else {
    return 0;
  }
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  // The write must be raw, because an ordinary one would reach classNewIndex, which accepts static
  // fields only.
  lua_rawset(L, 1);
  return 1;
}

int classNewIndex(lua_State* L) {
  const TypeInfo& type = upType(L);
  std::string name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
  if (type.Category() == Reflect::TypeCategory::Enum)
    throw std::runtime_error("enumeration " + type.FullName() + " is read-only");
  const TypeInfo::Field* field = staticField(type, name);
  if (field == nullptr) throw std::runtime_error(type.FullName() + " has no static field '" + name + "'");
  if (!field->set) throw std::runtime_error("field '" + name + "' of " + type.FullName() + " is read-only");
  Reflect::Variant value = Marshal::ToVariant(L, 3, *field->type);
  // The value was already converted for the field's type, but the setter can still reject it; the
  // error is rethrown with the field and class named.
  try {
    field->set(nullptr, value);
  } catch (const Reflect::ConversionError& e) {
    throw std::runtime_error("bad value for field '" + name + "' of " + type.FullName() + " (" + e.what() + ")");
  }
  return 0;
}

int construct(lua_State* L) {
  const TypeInfo& type = upType(L);
  if (type.Constructors().empty()) throw std::runtime_error(type.FullName() + " cannot be constructed by scripts");
  // Index 1 is the class table being called, so the arguments start at 2. The null self makes
  // Dispatch consider static overloads.
  return Dispatch::Call(L, type.Name().c_str(), type.Constructors(), nullptr, 2);
}

int enumNext(lua_State* L) {
  // Pads a missing key with nil, which starts the traversal, and leaves the key on top, where
  // lua_next expects it.
  lua_settop(L, 2);
  if (lua_next(L, 1)) return 2;
  // At the end lua_next has popped the key and pushed nothing; the nil tells the for loop to stop.
  lua_pushnil(L);
  return 1;
}

// Iterates over the values table kept as upvalue, because the class table itself holds no entries
// to walk.
int enumPairs(lua_State* L) {
  lua_pushcfunction(L, Guarded<enumNext>);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushnil(L);
  return 3;
}

// An enumeration keeps its values behind __index, so writing one is an error
// instead of a silent change.
void setEnumValues(lua_State* L, const TypeInfo& type) {
  lua_createtable(L, 0, static_cast<int>(type.EnumValues().size()));
  for (const TypeInfo::EnumValue& value : type.EnumValues()) {
    lua_pushinteger(L, value.value);
    lua_setfield(L, -2, value.name.c_str());
  }
  // One copy replaces classIndex as __index, so names that are not values read as nil; the other
  // becomes the upvalue of enumPairs.
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, "__index");
  lua_pushcclosure(L, Guarded<enumPairs>, 1);
  lua_setfield(L, -2, "__pairs");
}

void newClass(lua_State* L, const TypeInfo& type) {
  lua_newtable(L);
  // Room for the three events, __name and an enumeration's __pairs.
  lua_createtable(L, 0, 5);
  const std::pair<const char*, lua_CFunction> events[] = {
      {"__index", Guarded<classIndex>}, {"__newindex", Guarded<classNewIndex>}, {"__call", Guarded<construct>}};
  for (auto [event, function] : events) {
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, event);
  }
  // Has to follow the loop, since it replaces the __index set there.
  if (type.Category() == Reflect::TypeCategory::Enum) setEnumValues(L, type);
  lua_pushstring(L, type.FullName().c_str());
  lua_setfield(L, -2, "__name");
  lua_setmetatable(L, -2);
}

}  // namespace

void ClassBinding::Install(lua_State* L) {
  for (const TypeInfo* type : Reflect::Registry::Types()) {
    const std::string& ns = type->Namespace();
    // Namespace Game.Runtime gives the root Game. A type without a namespace becomes a global
    // itself.
    std::string root = ns.empty() ? type->Name() : ns.substr(0, ns.find('.'));
    // A global that already exists is left alone, whether an earlier type created it or something
    // else did.
    if (lua_getglobal(L, root.c_str()) != LUA_TNIL) {
      lua_pop(L, 1);
      continue;
    }
    lua_pop(L, 1);
    if (ns.empty())
      PushClass(L, *type);
    else
      pushNamespace(L, root);
    lua_setglobal(L, root.c_str());
  }
}

void ClassBinding::PushClass(lua_State* L, const TypeInfo& type) {
  Vm* vm = Vm::Of(L);
  auto it = vm->classTables.find(&type);
  if (it != vm->classTables.end()) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
    return;
  }
  newClass(L, type);
  // luaL_ref pops the table it stores, so a copy is referenced and the original stays as the
  // result.
  lua_pushvalue(L, -1);
  vm->classTables.emplace(&type, luaL_ref(L, LUA_REGISTRYINDEX));
}

}  // namespace Lua
