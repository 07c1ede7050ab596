/*
 * Builds the version request from the device id, platform and versions, and turns the server's
 * answer into the kept record. RequestVersion reads the id file, posts the form and hands over a
 * relay whose callbacks run when the request ends. A reply passes through DecodeVersionReply, and
 * only a decoded record replaces the shared one that GetVersionInfo returns. The whitelist flag
 * and the id file are read anew for each request, so SetIsUsedWhiteList, SetMyid and ResetMyid
 * affect only requests made after them. Nothing here locks this shared state.
 */
#include "game/update/ResourceExtension.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Debug.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientApp.h"
#include "game/core/JsonHelper.h"
#include "game/entity/WebRequestEvent.h"
#include "game/script/CryptUtility.h"
#include "game/update/ResourceVersionInfoMessage.h"
#include "game/update/VersionReplyError.h"

namespace Game::Runtime {
namespace {

namespace fs = std::filesystem;

// Maps one Base64 character to its value from 0 to 63, or to -1 for anything else, including '='
// and line breaks.
int base64Digit(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Padded Base64 only, as the server writes it.
Reflect::Bytes fromBase64(std::string_view text) {
  // With a length that is a multiple of 4 and at most two padding signs removed, the last group
  // holds two, three or four digits, never a single one. Empty text passes and gives no bytes.
  if (text.size() % 4 != 0) throw VersionReplyError("version reply: \"data\" is not Base64 text (its length is not a multiple of 4)");
  // At most two signs count as padding. In "T===" the second character is therefore still read as
  // a digit and is reported as character 2.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  Reflect::Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    int digit = base64Digit(static_cast<unsigned char>(text[i]));
    if (digit < 0)
      throw VersionReplyError("version reply: \"data\" is not Base64 text (character " + std::to_string(i + 1) + ")");
    // Each digit adds six bits, so a full group fills 24 bits and is written as three bytes,
    // highest first.
    bits = (bits << 6) | static_cast<std::uint32_t>(digit);
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(bits >> 16));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
      out.push_back(static_cast<std::uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // Two digits hold 12 bits, of which the low 4 are filler: "TQ==" gives 19 and 16, so bits is
  // 1232, and 1232 >> 4 is 77, the letter 'M'.
  if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
  // Three digits hold 18 bits with 2 of filler, so shifts of 10 and 2 yield the two bytes; "TWE="
  // becomes "Ma".
  if (count == 3) {
    out.push_back(static_cast<std::uint8_t>(bits >> 10));
    out.push_back(static_cast<std::uint8_t>(bits >> 2));
  }
  return out;
}

std::string textOf(const Reflect::Bytes& bytes) {
  Reflect::Bytes clean = AssetUtility::CleanUTF8Bom(bytes);
  return std::string(clean.begin(), clean.end());
}

template <class T>
Reflect::Ref<T> mapped(std::string_view json, const char* what) {
  // Any standard exception from parsing or conversion becomes a VersionReplyError, with `what`
  // telling whether the envelope or the inner record was at fault.
  try {
    JsonHelper helper;
    return Reflect::Convert<Reflect::Ref<T>>::From(helper.ToObject(T::StaticType(), json));
  } catch (const std::exception& e) {
    throw VersionReplyError(std::string("version reply: ") + what + ": " + e.what());
  }
}

fs::path idFile() { return fs::path(Engine::Application::persistentDataPath()) / ResourceExtension::kIdFileName; }

}  // namespace

Reflect::Ref<ResourceVersionInfo>& ResourceExtension::_resourceVersionInfo() {
  static auto* record = new Reflect::Ref<ResourceVersionInfo>();
  return *record;
}

std::string ResourceExtension::patchServerUrl() {
  // Host, port and path are joined with nothing between port and path, so the configured path has
  // to bring its own leading slash.
  const BuildConfig& config = BuildConfig::Current();
  return "http://" + config.VersionServerHost() + ":" + std::to_string(config.VersionServerPort()) +
         config.VersionServerPath();
}

std::string ResourceExtension::PlatformCode() {
  const std::string& platform = Engine::Application::platform();
  if (platform == "Android") return Platform::Android;
  if (platform == "IPhonePlayer") return Platform::IOS;
  // Both desktop editors send the Android code, so they ask for the same platform as an Android
  // device.
  if (platform == "WindowsEditor" || platform == "OSXEditor") return Platform::Android;
  return "";
}

std::string ResourceExtension::ReadMyid() {
  const fs::path path = idFile();
  std::error_code ec;
  // The error_code overload tells a missing file (false, no error) from a failed lookup (false
  // with an error). Only the first may go on to create a new id; the second throws below.
  if (fs::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the device id file " + path.string());
    std::string id = textOf(Reflect::Bytes(std::istreambuf_iterator<char>(in), {}));
    // The id is returned as stored, without trimming here. An empty one is removed and replaced
    // below by the device identifier.
    if (!id.empty()) return id;
    fs::remove(path, ec);
  } else if (ec) {
    throw std::runtime_error("cannot look for the device id file " + path.string() + ": " + ec.message());
  }
  const std::string& device = Engine::SystemInfo::deviceUniqueIdentifier();
  AssetUtility::SaveFile(kIdFileName, device);
  return device;
}

Reflect::Ref<ResourceVersionInfo> ResourceExtension::DecodeVersionReply(const Reflect::Bytes& reply) {
  std::string text = textOf(reply);
  // Logged before it is parsed, so a reply that cannot be mapped still appears in the log.
  Engine::Debug::Log("ResourceVersionInfo Json: " + text);
  auto envelope = mapped<ResourceVersionInfoMessage>(text, "the envelope");
  // A non-zero code ends the decoding before "data" is touched, so a refusal needs no valid
  // payload.
  if (envelope->code != 0)
    throw VersionReplyError(envelope->message.empty()
                                ? "the version server refused the request (code " + std::to_string(envelope->code) + ")"
                                : envelope->message);
  Reflect::Bytes plain;
  try {
    plain = CryptUtility::AESDecrypt(fromBase64(envelope->data), BuildConfig::Current().VersionReplyKey());
  } catch (const CryptError& e) {
    throw VersionReplyError(std::string("version reply: \"data\" does not decrypt: ") + e.what());
  }
  std::string record = textOf(plain);
  Engine::Debug::Log("versionJson: " + record);
  return mapped<ResourceVersionInfo>(record, "the version record");
}

void ResourceExtension::RequestVersion(Framework::ResourceComponent*, SuccessCallback successCallback,
                                       ErrorCallback errorCallback) {
  // The callback is captured by value because the relay may call this after RequestVersion has
  // returned. An empty callback is allowed.
  auto fail = [errorCallback](const std::string& message) {
    if (errorCallback) errorCallback(message);
  };
  // Failures while preparing or queueing the request also go to errorCallback, which can therefore
  // run before RequestVersion returns.
  try {
    std::string mac = ReadMyid();
    // The id is read first even when the whitelist is off, so the id file is created either way;
    // only the value sent is replaced by the marker.
    if (!is_used_whitelist) mac = kNoWhitelist;
    const std::string platform = PlatformCode();
    Reflect::VariantMap form{{"version", ClientApp::GenericVersion()},
                             {"platform", platform},
                             {"mac", mac},
                             {"app_version", Engine::Application::version()}};
    Framework::WebRequestComponent* web = ClientApp::WebRequest();
    if (web == nullptr) throw std::runtime_error("RequestVersion: there is no web request component");
    auto relay = Reflect::MakeRef<WebRequestEvent>();
    relay->OnSuccess = [successCallback, fail](int, const Reflect::Bytes& reply) {
      Reflect::Ref<ResourceVersionInfo> info;
      // Only the decoding is guarded. On failure the return leaves the old record in place, and an
      // exception thrown by successCallback is not reported as a bad reply.
      try {
        info = DecodeVersionReply(reply);
      } catch (const std::exception& e) {
        fail(e.what());
        return;
      }
      // The new record is stored before the callback runs, so GetVersionInfo called from inside it
      // already returns the new one. The old record is handed over as `previous`.
      Reflect::Ref<ResourceVersionInfo> previous = std::exchange(_resourceVersionInfo(), info);
      if (successCallback) successCallback(info, previous);
    };
    relay->OnFailure = [fail](int, const std::string& error) { fail(error); };
    web->AddWebRequest(patchServerUrl(), form, std::any(relay));
    Engine::Debug::Log("version: " + ClientApp::GenericVersion() + "  platform: " + platform + "  mac: " + mac);
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

Reflect::Ref<ResourceVersionInfo> ResourceExtension::GetVersionInfo(Framework::ResourceComponent*) {
  return _resourceVersionInfo();
}

void ResourceExtension::SetIsUsedWhiteList(Framework::ResourceComponent*, bool used_whitelist) {
  is_used_whitelist = used_whitelist;
}

void ResourceExtension::SetMyid(Framework::ResourceComponent*, const std::string& myid) {
  std::string digest = CryptUtility::EnMD5(myid);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  AssetUtility::SaveFile(kIdFileName, digest);
}

void ResourceExtension::ResetMyid(Framework::ResourceComponent*) {
  AssetUtility::SaveFile(kIdFileName, Engine::SystemInfo::deviceUniqueIdentifier());
}

void ResourceExtension::Bind(Reflect::ClassBuilder<ResourceExtension>& b) {
  using Resource = Framework::ResourceComponent;
  // The braces name only the parameters after the component, so a new parameter needs its name
  // added here in the same position.
  b.Extension<Resource>("RequestVersion", &ResourceExtension::RequestVersion, {"successCallback", "errorCallback"})
      .Extension<Resource>("GetVersionInfo", &ResourceExtension::GetVersionInfo)
      .Extension<Resource>("SetIsUsedWhiteList", &ResourceExtension::SetIsUsedWhiteList, {"used_whitelist"})
      .Extension<Resource>("SetMyid", &ResourceExtension::SetMyid, {"myid"})
      .Extension<Resource>("ResetMyid", &ResourceExtension::ResetMyid)
      .StaticProperty("patchServerUrl", &ResourceExtension::patchServerUrl);
}

}  // namespace Game::Runtime
