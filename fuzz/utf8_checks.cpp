// The client's checks of text from outside, held against a plain reference:
// the scripts' rapidjson.encode accepts a string exactly when it is UTF-8, the
// text form of the cipher sends ASCII only (one "?" for what is not), a
// byte-order mark is dropped only before something, and a resource name
// passes only as a plain relative path.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Utf8Reference.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/ResourceName.h"
#include "game/core/AssetUtility.h"
#include "game/script/CryptUtility.h"
#include "lua/LuaEnv.h"
#include "lua/LuaFunction.h"
#include "lua/RapidJson.h"

namespace {

constexpr const char* kEncodes = R"(
local rapidjson = require("rapidjson")
function FuzzEncodes(text)
  return (pcall(rapidjson.encode, text))
end
)";

bool plainRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return false;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Lua::LuaEnv* env = [] {
    auto* e = new Lua::LuaEnv();
    e->AddBuiltin("rapidjson", Lua::RapidJson::Open);
    e->DoString(kEncodes, "encodes");
    return e;
  }();
  static const Lua::LuaFunction encodes = env->GetGlobalFunction("FuzzEncodes");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool utf8 = FuzzUtf8::IsValid(text);

  Reflect::Variant argument{std::string(text)};
  if (encodes.Call(std::span(&argument, 1)).at(0).AsBool() != utf8) std::abort();

  using Game::Runtime::CryptUtility;
  const std::string key = "0123456789abcdef";
  Reflect::Bytes sent = CryptUtility::AESDecrypt(CryptUtility::AESEncrypt(text, key), key);
  if (sent.size() > size || std::any_of(sent.begin(), sent.end(), [](std::uint8_t b) { return b >= 0x80; }))
    std::abort();
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if ((std::string_view(reinterpret_cast<const char*>(sent.data()), sent.size()) == text) != ascii) std::abort();

  Reflect::Bytes bytes(data, data + size);
  Reflect::Bytes cleaned = Game::Runtime::AssetUtility::CleanUTF8Bom(bytes);
  bool bom = size > 3 && text.starts_with("\xEF\xBB\xBF");
  if (cleaned.size() != (bom ? size - 3 : size)) std::abort();

  const bool safe = Framework::ResourceName::IsSafe(text);
  if (safe != plainRelativePath(text)) std::abort();
  try {
    Framework::ResourceName::Check(text, "fuzz");
    if (!safe) std::abort();
  } catch (const Framework::ResourceError&) {
    if (safe) std::abort();
  }
  return 0;
}
