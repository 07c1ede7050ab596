#pragma once
// A failed script call as C++ sees it: the Lua message ("ui.login:12: boom")
// and the traceback of where it was raised.
#include <string>

#include <lua.hpp>

#include "engine/log/TracedError.h"

namespace Lua {

class ScriptError : public Engine::TracedError {
 public:
  ScriptError(const std::string& message, std::string traceback = {})
      : Engine::TracedError(message, std::move(traceback)) {}

  // The message handler of every protected call into scripts: appends the
  // traceback to the message.
  static int Handler(lua_State* L);
  // The error object on top of `L`, as Handler left it, popped.
  static ScriptError FromStack(lua_State* L);
};

}  // namespace Lua
