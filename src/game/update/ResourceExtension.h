#pragma once
// The version check, as operations of the framework's resource component
// (which they ignore otherwise): the client posts its generic version,
// platform code, device id and application version to the version server
// and decodes the reply (an envelope whose "data" is the Base64 text of the
// AES-encrypted version record, under the configuration's version reply
// key). It keeps the last record, and the device id in the persistent data
// folder's "myid.id". Every failure of a request reaches its error callback
// as a text; the kept record changes only when a reply decoded in full.
#include <functional>
#include <string>
#include <string_view>

#include "game/update/ResourceVersionInfo.h"
#include "reflect/Bytes.h"
#include "reflect/Ref.h"

namespace Framework {
class ResourceComponent;
}

namespace Game::Runtime {

class ResourceExtension {
 public:
  using SuccessCallback =
      std::function<void(Reflect::Ref<ResourceVersionInfo> info, Reflect::Ref<ResourceVersionInfo> previous)>;
  using ErrorCallback = std::function<void(std::string message)>;

  // The platform codes the version server knows.
  struct Platform {
    static constexpr const char* Android = "0";
    static constexpr const char* IOS = "1";
    static constexpr const char* PC = "2";
  };
  static constexpr const char* kIdFileName = "myid.id";
  static constexpr const char* kNoWhitelist = "#no_used_whitelist#";

  static void RequestVersion(Framework::ResourceComponent* resource, SuccessCallback successCallback,
                             ErrorCallback errorCallback);
  static Reflect::Ref<ResourceVersionInfo> GetVersionInfo(Framework::ResourceComponent* resource);
  static void SetIsUsedWhiteList(Framework::ResourceComponent* resource, bool used_whitelist);
  // The id file gets the lower-case MD5 of `myid`.
  static void SetMyid(Framework::ResourceComponent* resource, const std::string& myid);
  // The id file gets the device's own identifier.
  static void ResetMyid(Framework::ResourceComponent* resource);

  // The version server's address, from the build configuration.
  static std::string patchServerUrl();
  // The code the form carries for the running platform ("" for most desktops).
  static std::string PlatformCode();
  // The record in a reply; throws VersionReplyError naming what was wrong
  // (for a refusal, the server's message).
  static Reflect::Ref<ResourceVersionInfo> DecodeVersionReply(const Reflect::Bytes& reply);

  static void Bind(Reflect::ClassBuilder<ResourceExtension>& b);

 private:
  // The id to send, making the id file first where it is missing or empty.
  static std::string ReadMyid();

  // The last record; it outlives static destruction, which may have taken the registry's object table first.
  static Reflect::Ref<ResourceVersionInfo>& _resourceVersionInfo();
  static inline bool is_used_whitelist = true;
};

}  // namespace Game::Runtime
