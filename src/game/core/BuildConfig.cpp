/*
 * Loads the build settings from JSON, validates them and keeps one configuration for the whole
 * process. Load parses the file and uses Reader to fetch each value by key, so a missing or badly
 * typed setting stops the load with an error that names it. Current returns the shared object and
 * loads the default file when none is set, while SetCurrent fills or overwrites the same slot.
 * Calling SetCurrent first means the default file is not read.
 */
#include "game/core/BuildConfig.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/text/Font.h"
#include "framework/resource/Ed25519PublicKey.h"
#include "framework/resource/ResourceError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/Variant.h"

namespace Game::Runtime {
namespace {

// Reads the values of one parsed file by dotted key ("versionServer.port"),
// so that every error names the file and the key.
class Reader {
 public:
  // Takes ownership of the parsed tree, because the references handed out by Find point into it.
  Reader(std::string file, Reflect::Variant root) : file_(std::move(file)), root_(std::move(root)) {}

  std::string Text(std::string_view key) const {
    const Reflect::Variant& v = Find(key);
    if (v.Kind() != Reflect::VariantKind::String) Fail(key, "must be a string, got " + v.KindName());
    return v.AsString();
  }

  // A top-level key that may be left out.
  std::string TextOr(std::string_view key, std::string fallback) const {
    // Only an absent key gets the fallback; a key of the wrong type still fails through Text.
    return root_.Get(key).IsNil() ? fallback : Text(key);
  }

  // A top-level flag that may be left out.
  bool FlagOr(std::string_view key, bool fallback) const {
    const Reflect::Variant& v = root_.Get(key);
    if (v.IsNil()) return fallback;
    if (v.Kind() != Reflect::VariantKind::Bool) Fail(key, "must be true or false, got " + v.KindName());
    return v.AsBool();
  }

  int Port(std::string_view key) const {
    const Reflect::Variant& v = Find(key);
    if (v.Kind() != Reflect::VariantKind::Int) Fail(key, "must be an integer, got " + v.KindName());
    // The range is checked before the cast to int, so a huge number cannot wrap into a valid port.
    // 1 and 65535 pass, 0 and 65536 fail.
    if (v.AsInt() < 1 || v.AsInt() > 65535) Fail(key, "must be a port from 1 to 65535, got " + std::to_string(v.AsInt()));
    return static_cast<int>(v.AsInt());
  }

  // A cipher key: the length is checked here so that a bad file fails at start-up
  // rather than at the first message.
  std::string AesKey(std::string_view key) const {
    std::string value = Text(key);
    // ASCII is required so that the character count equals the byte count. The cast matters where
    // char is signed: bytes from 0x80 up would be negative and pass the test.
    bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii || (value.size() != 16 && value.size() != 24 && value.size() != 32))
      Fail(key, "must be 16, 24 or 32 ASCII characters");
    return value;
  }

  // Empty, or a key that verifies signatures: a malformed one fails at start-up
  // rather than at the first update.
  std::string PublicKey(std::string_view key) const {
    std::string value = Text(key);
    if (value.empty()) return value;
    try {
      // The decoded key is dropped; the call serves only to throw on malformed text.
      Framework::Ed25519PublicKey::FromBase64(value);
    } catch (const Framework::ResourceError&) {
      Fail(key, "must be empty or the Base64 text of a 32-byte Ed25519 public key");
    }
    return value;
  }

 private:
  // Walks one map level per dotted part. For "versionServer.port" the dot is at 13, so the first
  // pass fetches "versionServer" and the second starts at 14 and returns "port".
  const Reflect::Variant& Find(std::string_view key) const {
    const Reflect::Variant* v = &root_;
    for (std::size_t start = 0;;) {
      std::size_t dot = key.find('.', start);
      // On the last part dot is npos, so the length is very large and substr cuts it to the end of
      // the key.
      v = &v->Get(key.substr(start, dot - start));
      if (v->IsNil()) Fail(key, "is missing");
      if (dot == std::string_view::npos) return *v;
      // More parts follow, so this value must be a map before the next Get.
      if (v->Kind() != Reflect::VariantKind::Map)
        Fail(key, "is missing: \"" + std::string(key.substr(0, dot)) + "\" is not an object");
      start = dot + 1;
    }
  }

  [[noreturn]] void Fail(std::string_view key, const std::string& what) const {
    throw BuildConfigError(file_ + ": key \"" + std::string(key) + "\" " + what);
  }

  std::string file_;
  Reflect::Variant root_;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec(errno, std::generic_category());
    throw BuildConfigError("cannot read configuration file " + path.string() + ": " + ec.message());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Created on the first call, so it is usable whatever the order of static initialization.
std::unique_ptr<BuildConfig>& current() {
  static std::unique_ptr<BuildConfig> config;
  return config;
}

}  // namespace

BuildConfig BuildConfig::Load(const std::filesystem::path& path) {
  std::string file = path.string();
  Reflect::Variant root;
  try {
    // A file that cannot be read already raises BuildConfigError, which passes the JsonError
    // handler unchanged.
    root = Reflect::Json::Parse(readFile(path));
  } catch (const Reflect::JsonError& e) {
    throw BuildConfigError(file + ": " + e.what());
  }
  if (root.Kind() != Reflect::VariantKind::Map) throw BuildConfigError(file + ": a JSON object expected");

  Reader r(file, std::move(root));
  // Values go into a local object, so a failure part way never yields a half-filled configuration.
  BuildConfig c;
  c.netMsgKey_ = r.AesKey("keys.netMsg");
  c.scriptKey_ = r.AesKey("keys.script");
  c.versionReplyKey_ = r.AesKey("keys.versionReply");
  c.sdkAppKey_ = r.Text("keys.sdkApp");
  c.versionListPublicKey_ = r.PublicKey("keys.versionList");
  c.sdkGameId_ = r.Text("sdk.gameId");
  c.versionServerHost_ = r.Text("versionServer.host");
  c.versionServerPort_ = r.Port("versionServer.port");
  c.versionServerPath_ = r.Text("versionServer.path");
  c.resourceServerPrefix_ = r.Text("resourceServer.prefix");
  c.genericVersion_ = r.Text("genericVersion");
  c.appVersion_ = r.Text("appVersion");
  c.fontPath_ = r.TextOr("font", Engine::Font::kDefaultPath);
  c.debugBuild_ = r.FlagOr("debugBuild", false);
  return c;
}

const BuildConfig& BuildConfig::Current() {
  std::unique_ptr<BuildConfig>& config = current();
  // If Load throws, the slot stays empty and the next call tries again.
  if (!config) config = std::make_unique<BuildConfig>(Load(DefaultPath()));
  return *config;
}

void BuildConfig::SetCurrent(BuildConfig config) {
  std::unique_ptr<BuildConfig>& slot = current();
  // Assigning into the existing object keeps its address; replacing the pointer would leave
  // references from Current dangling.
  if (slot) *slot = std::move(config);
  else slot = std::make_unique<BuildConfig>(std::move(config));
}

std::filesystem::path BuildConfig::DefaultPath() {
  std::error_code ec;
  // The link gives the executable's real location, so the result does not depend on the working
  // directory. It relies on Linux's /proc.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw BuildConfigError("cannot find the running executable (/proc/self/exe): " + ec.message());
  return exe.parent_path() / "config" / "client.json";
}

}  // namespace Game::Runtime
