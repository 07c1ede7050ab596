/*
 * Raises a failed result conversion as a ScriptError that carries its reason.
 */
#include "lua/Function.h"

#include <string>

namespace Lua::detail {

void ThrowBadResult(const char* reason) { throw ScriptError(std::string("bad result of Lua function (") + reason + ")"); }

}  // namespace Lua::detail
