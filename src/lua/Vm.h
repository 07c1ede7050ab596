#pragma once
// What one Lua environment shares with every reference into it. References may
// outlive the environment: once it is disposed `L` reads null and they only
// forget their slot. Counted without atomics: everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "reflect/Bytes.h"

namespace Reflect {
class TypeInfo;
}

namespace Lua {

class Vm {
 public:
  using Loader = std::function<std::optional<Reflect::Bytes>(const std::string& module)>;

  explicit Vm(lua_State* state);
  Vm(const Vm&) = delete;
  Vm& operator=(const Vm&) = delete;

  // Every thread of the VM carries the Vm in its extra space.
  static Vm* Of(lua_State* L) { return *static_cast<Vm**>(lua_getextraspace(L)); }

  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }
  // Closes the state; the Vm itself lives on while references hold it.
  void Close();

  lua_State* L;
  // The thread outermost calls from C++ run on (see CallFrame), and how many
  // such calls are running.
  lua_State* callThread = nullptr;
  int callDepth = 0;
  std::vector<Loader> loaders;
  // Registry slots of the binding's tables.
  int identityCache = LUA_NOREF;
  std::unordered_map<const Reflect::TypeInfo*, int> metatables;
  std::unordered_map<const Reflect::TypeInfo*, int> classTables;

 private:
  ~Vm() = default;
  int refs_ = 1;
};

}  // namespace Lua
