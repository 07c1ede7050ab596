#pragma once
// Every C function the binding hands to Lua runs as Guarded<F>. The C++ build
// of Lua raises script errors as C++ exceptions and turns any other exception
// that crosses a Lua frame into a garbled error, so a C++ exception is caught
// here and raised again as a script error carrying its message.
#include <lua.hpp>

namespace Lua {

namespace detail {
// Raises the exception being handled as a script error; never returns.
int RaiseCurrent(lua_State* L);
}  // namespace detail

template <lua_CFunction F>
int Guarded(lua_State* L) {
  try {
    return F(L);
  } catch (void*) {
    throw;  // Lua's own error, unwinding to its protected call
  } catch (...) {
    return detail::RaiseCurrent(L);
  }
}

}  // namespace Lua
