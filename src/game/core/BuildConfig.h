#pragma once
// The build's settings: keys, server addresses and version tags, read from one
// JSON file (config/client.json beside the executable unless another file is
// chosen). Key values are secrets: nothing here writes them anywhere, and
// errors name the key, never its value.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Game::Runtime {

class BuildConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BuildConfig {
 public:
  // Throws BuildConfigError naming the file, and the key when one is missing,
  // of the wrong type or out of range.
  static BuildConfig Load(const std::filesystem::path& path);

  // The configuration in use; on first use the default file is loaded. Used
  // from the main thread.
  static const BuildConfig& Current();
  // Replaces the configuration in use (a `--config FILE` option); references
  // taken from Current() stay valid and see the new values.
  static void SetCurrent(BuildConfig config);
  // The folder of the running executable + "/config/client.json".
  static std::filesystem::path DefaultPath();

  const std::string& NetMsgKey() const { return netMsgKey_; }
  const std::string& ScriptKey() const { return scriptKey_; }
  const std::string& VersionReplyKey() const { return versionReplyKey_; }
  const std::string& SdkAppKey() const { return sdkAppKey_; }
  // The Base64 text of the Ed25519 public key that downloaded version lists
  // must be signed with; empty: no downloaded version list is trusted.
  const std::string& VersionListPublicKey() const { return versionListPublicKey_; }
  const std::string& SdkGameId() const { return sdkGameId_; }
  const std::string& VersionServerHost() const { return versionServerHost_; }
  int VersionServerPort() const { return versionServerPort_; }
  const std::string& VersionServerPath() const { return versionServerPath_; }
  const std::string& ResourceServerPrefix() const { return resourceServerPrefix_; }
  const std::string& GenericVersion() const { return genericVersion_; }
  const std::string& AppVersion() const { return appVersion_; }
  // The font file text is drawn with unless a font is chosen ("font"; the
  // engine's default font when the key is absent).
  const std::string& FontPath() const { return fontPath_; }
  // Whether this is a development build ("debugBuild"; false when absent).
  bool DebugBuild() const { return debugBuild_; }

 private:
  std::string netMsgKey_;
  std::string scriptKey_;
  std::string versionReplyKey_;
  std::string sdkAppKey_;
  std::string versionListPublicKey_;
  std::string sdkGameId_;
  std::string versionServerHost_;
  int versionServerPort_ = 0;
  std::string versionServerPath_;
  std::string resourceServerPrefix_;
  std::string genericVersion_;
  std::string appVersion_;
  std::string fontPath_;
  bool debugBuild_ = false;
};

}  // namespace Game::Runtime
