// The scripts' rapidjson module, called from Lua as scripts call it: any text
// decodes to a value or to nil and a message, and a decoded value encodes to
// text that decodes to the same value (compared by its encoding, sorted).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lua/LuaEnv.h"
#include "lua/LuaFunction.h"
#include "lua/RapidJson.h"
#include "lua/ScriptError.h"

namespace {

constexpr const char* kRoundTrip = R"(
local rapidjson = require("rapidjson")
function FuzzRoundTrip(text)
  local value, message = rapidjson.decode(text)
  if value == nil then
    assert(type(message) == "string", "a failed decode gives a message")
    return
  end
  local sorted = {sort_keys = true}
  local encoded = rapidjson.encode(value, sorted)
  local again, why = rapidjson.decode(encoded)
  assert(again ~= nil, why)
  assert(rapidjson.encode(again, sorted) == encoded, "the second encoding differs")
  assert(rapidjson.decode(rapidjson.encode(value, {pretty = true})) ~= nil, "the pretty encoding does not decode")
end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Lua::LuaEnv* env = [] {
    auto* e = new Lua::LuaEnv();
    e->AddBuiltin("rapidjson", Lua::RapidJson::Open);
    return e;
  }();
  static const Lua::LuaFunction roundTrip = [] {
    env->DoString(kRoundTrip, "round-trip");
    return env->GetGlobalFunction("FuzzRoundTrip");
  }();
  Reflect::Variant text(std::string(reinterpret_cast<const char*>(data), size));
  // A script error here is a finding: it aborts with its message.
  roundTrip.Call(std::span(&text, 1));
  env->GcStep();
  return 0;
}
