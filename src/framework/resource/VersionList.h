#pragma once
// The version list of one internal resource version: every resource with its
// figures and assets (docs/formats.md, "Version lists"). Its text is a
// signature line and a JSON body; the server holds it compressed. The list
// vouches for every downloaded file, scripts included, so a downloaded one is
// trusted only once its signature verifies with the configured public key.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/resource/Ed25519PublicKey.h"
#include "framework/resource/ResourceInfo.h"
#include "framework/resource/VersionListFigures.h"
#include "reflect/Bytes.h"

namespace Framework {

class VersionList {
 public:
  // The text's first line: this, then the Base64 signature of the body.
  static constexpr std::string_view kSignaturePrefix = "signature ed25519 ";

  VersionList() = default;
  // Sorts the resources by name. Throws ResourceError for an unsafe or
  // repeated resource or asset name.
  VersionList(std::int32_t internalResourceVersion, std::vector<ResourceInfo> resources);

  std::int32_t InternalResourceVersion() const { return internalResourceVersion_; }
  const std::vector<ResourceInfo>& Resources() const { return resources_; }
  const ResourceInfo* FindResource(std::string_view name) const;
  // The resource that holds the asset.
  const ResourceInfo* FindAsset(std::string_view assetName) const;

  // The text of a served file, once its four figures match `expected`.
  // Throws ResourceError naming `source` and the first figure that differs.
  static Reflect::Bytes Unpack(const Reflect::Bytes& compressed, const VersionListFigures& expected,
                               std::string_view source);
  // Reads a list's text. With a key the signature must verify before any field
  // is read; without one (a pack shipped with the application) it is not
  // checked. Throws ResourceError naming `source` and the field at fault.
  static VersionList Parse(const Reflect::Bytes& text, std::string_view source, const Ed25519PublicKey* key);

 private:
  void Index();

  std::int32_t internalResourceVersion_ = 0;
  std::vector<ResourceInfo> resources_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::string, std::size_t> byAsset_;
};

}  // namespace Framework
