/*
 * Turns the downloaded or bundled version list into a lookup table of resources and assets. A
 * compressed file passes through Unpack, which matches it against the version record's figures and
 * gives the text that Parse takes. Parse splits off the signature line, verifies the rest when it
 * has a key, and has Body read the JSON into ResourceInfo values. The constructor then sorts these
 * and builds two hash maps from names to positions in the sorted vector. Failures leave as
 * ResourceError, so a caller gets a complete list or none.
 */
#include "framework/resource/VersionList.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>

#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/ResourceName.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/Variant.h"

namespace Framework {
namespace {

using Reflect::Variant;
using Reflect::VariantKind;

// 64 bytes are 88 characters, the last two padding.
bool signatureBytes(std::string_view text, Reflect::Bytes& out) {
  // Three padding characters are refused here because EVP_DecodeBlock would take the extra one as
  // a zero value.
  if (text.size() != 88 || text.substr(86) != "==" || text[85] == '=') return false;
  // The decoder turns 88 characters into 88 / 4 * 3 = 66 bytes and counts the padding as two zero
  // bytes, so the buffer needs 66 and the last two are dropped below.
  unsigned char decoded[66];
  if (EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(text.data()), 88) != 66) return false;
  out.assign(decoded, decoded + 64);
  return true;
}

// Gives "resources[2].length" for the path "resources[2]" and the key "length", and the bare key
// at the root, without a leading dot.
std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// Reads the JSON body; every error names the list and the field.
class Body {
 public:
  // Keeps a view of the source name, so the string behind it must outlive the reader.
  explicit Body(std::string_view source) : source_(source) {}

  // Being noreturn, it lets the callers use a value after a failed check without a branch of their
  // own.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw ResourceError(std::string(source_) + ": " + (path.empty() ? "" : path + ": ") + what);
  }

  // A key that is absent and one whose value is null are refused alike.
  const Variant& Member(const Variant& object, const std::string& path, const char* key) const {
    const Variant& v = object.Get(key);
    if (v.IsNil()) Fail(join(path, key), "is missing");
    return v;
  }

  // Both bounds are inclusive. A hashCode of 3000000000 fails against -2147483648..2147483647
  // instead of being wrapped by the caller's cast.
  std::int64_t Integer(const Variant& object, const std::string& path, const char* key, std::int64_t min,
                       std::int64_t max) const {
    const Variant& v = Member(object, path, key);
    std::string at = join(path, key);
    if (v.Kind() != VariantKind::Int) Fail(at, "an integer expected, got " + v.KindName());
    if (v.AsInt() < min || v.AsInt() > max)
      Fail(at, std::to_string(v.AsInt()) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
    return v.AsInt();
  }

  // Index checks names again, but an error raised here can also give the place of the name, such
  // as "resources[2].assets[0]".
  std::string Name(const Variant& v, const std::string& at, std::string_view what) const {
    if (v.Kind() != VariantKind::String) Fail(at, "a string expected, got " + v.KindName());
    try {
      ResourceName::Check(v.AsString(), what);
    } catch (const ResourceError& e) {
      Fail(at, e.what());
    }
    return v.AsString();
  }

  const Reflect::VariantList& List(const Variant& object, const std::string& path, const char* key) const {
    const Variant& v = Member(object, path, key);
    if (v.Kind() != VariantKind::List) Fail(join(path, key), "a list expected, got " + v.KindName());
    return v.AsList();
  }

  ResourceInfo Resource(const Variant& entry, const std::string& at) const {
    if (entry.Kind() != VariantKind::Map) Fail(at, "an object expected, got " + entry.KindName());
    constexpr std::int64_t maxLength = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minHash = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t maxHash = std::numeric_limits<std::int32_t>::max();
    ResourceInfo info;
    info.name = Name(Member(entry, at, "name"), at + ".name", "resource name");
    info.length = Integer(entry, at, "length", 0, maxLength);
    // The range check has already confined the value to 32 bits, so the cast loses nothing.
    info.hashCode = static_cast<std::int32_t>(Integer(entry, at, "hashCode", minHash, maxHash));
    info.zipLength = Integer(entry, at, "zipLength", 0, maxLength);
    info.zipHashCode = static_cast<std::int32_t>(Integer(entry, at, "zipHashCode", minHash, maxHash));
    const Reflect::VariantList& assets = List(entry, at, "assets");
    for (std::size_t i = 0; i < assets.size(); ++i)
      info.assetNames.push_back(Name(assets[i], at + ".assets[" + std::to_string(i) + "]", "asset name"));
    return info;
  }

 private:
  std::string_view source_;
};

}  // namespace

// Sorting must come before Index, which records positions: a later reordering of resources_ would
// make both maps point at the wrong entries.
VersionList::VersionList(std::int32_t internalResourceVersion, std::vector<ResourceInfo> resources)
    : internalResourceVersion_(internalResourceVersion), resources_(std::move(resources)) {
  std::sort(resources_.begin(), resources_.end(),
            [](const ResourceInfo& a, const ResourceInfo& b) { return a.name < b.name; });
  Index();
}

// Positions rather than pointers are stored, so the maps stay right when the whole list is copied
// or moved. An asset name must be unique across the list, not just within its resource, since
// FindAsset gives a single holder.
void VersionList::Index() {
  for (std::size_t i = 0; i < resources_.size(); ++i) {
    const ResourceInfo& r = resources_[i];
    ResourceName::Check(r.name, "resource name");
    if (!byName_.emplace(r.name, i).second) throw ResourceError("resource '" + r.name + "' is listed twice");
    for (const std::string& asset : r.assetNames) {
      ResourceName::Check(asset, "asset name");
      if (!byAsset_.emplace(asset, i).second) throw ResourceError("asset '" + asset + "' is listed twice");
    }
  }
}

// Gives null for an unknown name. The pointer leads into resources_, so it must not be used after
// the list is destroyed or assigned to.
const ResourceInfo* VersionList::FindResource(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &resources_[it->second];
}

const ResourceInfo* VersionList::FindAsset(std::string_view assetName) const {
  auto it = byAsset_.find(std::string(assetName));
  return it == byAsset_.end() ? nullptr : &resources_[it->second];
}

// Checks run from cheap to costly: the compressed length, its CRC, and only then the decompression
// and the CRC of the text. A truncated download is thus refused before it is hashed or unpacked.
Reflect::Bytes VersionList::Unpack(const Reflect::Bytes& compressed, const VersionListFigures& expected,
                                   std::string_view source) {
  // Builds the error and leaves the throw to the call site.
  auto differs = [&](const char* figure, std::int64_t actual, std::int64_t said) {
    return ResourceError(std::string(source) + ": the " + figure + " is " + std::to_string(actual) +
                         ", the version record says " + std::to_string(said));
  };
  const auto zipLength = static_cast<std::int64_t>(compressed.size());
  if (zipLength != expected.zipLength) throw differs("compressed length", zipLength, expected.zipLength);
  if (std::int32_t zipHash = Crc32::Of(compressed); zipHash != expected.zipHashCode)
    throw differs("compressed hash code", zipHash, expected.zipHashCode);
  // The expected text length is handed to the decompressor rather than compared here.
  Reflect::Bytes text = Compression::Decompress(compressed, expected.length, source);
  if (std::int32_t hash = Crc32::Of(text); hash != expected.hashCode)
    throw differs("hash code", hash, expected.hashCode);
  return text;
}

// Works in a fixed order: signature line, verification, JSON, fields, index. The signature line
// must be present and well formed even when key is null and the verification is skipped.
VersionList VersionList::Parse(const Reflect::Bytes& text, std::string_view source, const Ed25519PublicKey* key) {
  const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  const std::size_t lineEnd = all.find('\n');
  // With no newline this is the whole text, which the test below refuses.
  const std::string_view line = all.substr(0, lineEnd);
  if (lineEnd == std::string_view::npos || !line.starts_with(kSignaturePrefix))
    throw ResourceError(std::string(source) + ": the version list has no signature");
  Reflect::Bytes signature;
  // The rest of the line must be exactly 88 characters, so a carriage return before the newline
  // makes it 89 and the line malformed.
  if (!signatureBytes(line.substr(kSignaturePrefix.size()), signature))
    throw ResourceError(std::string(source) + ": the version list's signature is malformed");
  // The signature covers the exact bytes after the first newline, so any change of whitespace in
  // the body breaks it. The newline must have been found by now, or the addition would wrap to 0.
  const std::string_view body = all.substr(lineEnd + 1);
  if (key != nullptr && !key->Verify(body, signature))
    throw ResourceError(std::string(source) +
                        ": the version list's signature does not verify with the configured public key");

  Body reader(source);
  Variant root;
  try {
    root = Reflect::Json::Parse(body);
  } catch (const Reflect::JsonError& e) {
    // Fail does not return, so root holds a parsed value below.
    reader.Fail("", e.what());
  }
  if (root.Kind() != VariantKind::Map) reader.Fail("", "a JSON object expected");
  auto version = static_cast<std::int32_t>(
      reader.Integer(root, "", "internalResourceVersion", 0, std::numeric_limits<std::int32_t>::max()));
  // This refers into root, which therefore has to stay alive and unchanged through the loop.
  const Reflect::VariantList& entries = reader.List(root, "", "resources");
  std::vector<ResourceInfo> resources;
  resources.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    resources.push_back(reader.Resource(entries[i], "resources[" + std::to_string(i) + "]"));
  try {
    // The constructor's errors do not name the source, so they are rethrown through Fail. The
    // field errors above stay outside this try because they name it already.
    return VersionList(version, std::move(resources));
  } catch (const ResourceError& e) {
    reader.Fail("", e.what());
  }
}

}  // namespace Framework
