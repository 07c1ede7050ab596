#pragma once
// The scripts' built-in "rapidjson" module:
//   rapidjson.encode(value [, {pretty = true, sort_keys = true}]) -> text
//   rapidjson.decode(text) -> value, or nil and a message
//   rapidjson.null, rapidjson.array([t]), rapidjson.object([t])
// Integers and floats stay apart both ways (1 and 1.0). JSON null is
// rapidjson.null, so arrays keep their length. An empty table is an object
// unless marked as an array; decoded tables carry their mark, so they encode
// back to what they were.
#include <lua.hpp>

namespace Lua {

class RapidJson {
 public:
  // The module's opener, for LuaEnv::AddBuiltin("rapidjson", RapidJson::Open).
  static int Open(lua_State* L);
};

}  // namespace Lua
