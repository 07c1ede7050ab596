#pragma once
// What one Lua environment shares with every reference into it. References may
// outlive the environment: once it is disposed `L` reads null and they only
// forget their slot. Counted without atomics: everything runs on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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
  // Closes the state; the Vm itself lives on while references hold it. Asked
  // for while a call into the VM is running (a script whose operation ends
  // up disposing the environment), it waits until the last call has
  // returned, because that call's frames still use the state.
  void Close();
  // No close done or pending: new calls may start.
  bool Usable() const { return L != nullptr && !closePending_; }

  // A call from C++ into the VM, or a routine's resumption, while it runs.
  class Running {
   public:
    explicit Running(Vm* vm) : vm_(vm) {
      vm_->Retain();
      ++vm_->callDepth;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() {
      if (--vm_->callDepth == 0 && vm_->closePending_) vm_->Close();
      vm_->Release();
    }

   private:
    Vm* vm_;
  };

  // A script's call into a registered operation, while it runs: what C++ does
  // then (logging, say) is done for that script.
  class ScriptCall {
   public:
    explicit ScriptCall(lua_State* thread) : vm_(Of(thread)), outer_(std::exchange(vm_->scriptCaller, thread)) {}
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;
    ~ScriptCall() { vm_->scriptCaller = outer_; }

   private:
    Vm* vm_;
    lua_State* outer_;
  };

  lua_State* L;
  // The thread of the innermost script call into a registered operation that
  // is running, or null.
  lua_State* scriptCaller = nullptr;
  // The thread outermost function calls from C++ run on (see CallFrame), and
  // how many calls into the VM are running.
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
  bool closePending_ = false;
};

}  // namespace Lua
