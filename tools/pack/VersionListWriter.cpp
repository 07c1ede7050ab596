#include "pack/VersionListWriter.h"

#include <openssl/evp.h>

#include <string>

#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "reflect/Json.h"
#include "reflect/Variant.h"

namespace GameTool {
namespace {

using Framework::Crc32;

std::string base64(const Reflect::Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string bodyOf(const Framework::VersionList& list) {
  Reflect::VariantList resources;
  for (const Framework::ResourceInfo& r : list.Resources()) {
    Reflect::VariantList assets(r.assetNames.begin(), r.assetNames.end());
    resources.emplace_back(Reflect::VariantMap{{"name", r.name},
                                               {"length", r.length},
                                               {"hashCode", r.hashCode},
                                               {"zipLength", r.zipLength},
                                               {"zipHashCode", r.zipHashCode},
                                               {"assets", std::move(assets)}});
  }
  return Reflect::Json::Write(
      Reflect::Variant(Reflect::VariantMap{{"internalResourceVersion", list.InternalResourceVersion()},
                                           {"resources", std::move(resources)}}),
      true);
}

}  // namespace

VersionListWriter::File VersionListWriter::Write(const Framework::VersionList& list, const Ed25519PrivateKey& key) {
  const std::string body = bodyOf(list);
  const std::string text =
      std::string(Framework::VersionList::kSignaturePrefix) + base64(key.Sign(body)) + "\n" + body;
  File file;
  file.text.assign(text.begin(), text.end());
  file.compressed = Framework::Compression::Compress(file.text);
  file.figures = {static_cast<std::int64_t>(file.text.size()), Crc32::Of(file.text),
                  static_cast<std::int64_t>(file.compressed.size()), Crc32::Of(file.compressed)};
  return file;
}

}  // namespace GameTool
