#pragma once
// Content for resource tests: one resource per asset, with its figures, a
// version list signed by a test key, and a pack of it all.
#include <openssl/evp.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/VersionList.h"
#include "pack/Ed25519PrivateKey.h"
#include "pack/PackWriter.h"
#include "pack/VersionListWriter.h"

namespace FrameworkTest {

inline Reflect::Bytes bytesOf(const std::string& text) { return Reflect::Bytes(text.begin(), text.end()); }
inline std::string textOf(const Reflect::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::string base64(const Reflect::Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// A list text whose body is `json`, signed by `key` as the writer signs.
inline Reflect::Bytes signedText(const std::string& json, const GameTool::Ed25519PrivateKey& key) {
  return bytesOf("signature ed25519 " + base64(key.Sign(json)) + "\n" + json);
}

inline Framework::ResourceInfo infoOf(const std::string& name, const Reflect::Bytes& bytes) {
  Reflect::Bytes zip = Framework::Compression::Compress(bytes);
  return {name,
          static_cast<std::int64_t>(bytes.size()),
          Framework::Crc32::Of(bytes),
          static_cast<std::int64_t>(zip.size()),
          Framework::Crc32::Of(zip),
          {name}};
}

struct TestContent {
  Framework::VersionList list;
  GameTool::VersionListWriter::File file;
  std::vector<Reflect::Bytes> contents;  // in the list's order

  TestContent(const std::map<std::string, std::string>& files, int version, const GameTool::Ed25519PrivateKey& key) {
    std::vector<Framework::ResourceInfo> resources;
    for (const auto& [name, text] : files) resources.push_back(infoOf(name, bytesOf(text)));
    list = Framework::VersionList(version, resources);
    file = GameTool::VersionListWriter::Write(list, key);
    for (const Framework::ResourceInfo& r : list.Resources()) contents.push_back(bytesOf(files.at(r.name)));
  }

  void WritePack(const std::filesystem::path& path) const {
    GameTool::PackWriter::Write(path, list, file.text, contents);
  }
};

}  // namespace FrameworkTest
