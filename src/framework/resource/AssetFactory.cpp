/*
 * Turns the raw bytes of an asset into an engine object, choosing by the extension of the asset's
 * path. Three extensions have parsers of their own; those in the table all become a TextAsset that
 * is given the bytes unparsed. Extensions are compared case-sensitively, so ".PNG" is not known.
 */
#include "framework/resource/AssetFactory.h"

#include <array>
#include <filesystem>
#include <string>

#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneAsset.h"
#include "engine/resources/TextAsset.h"
#include "framework/resource/ResourceError.h"

namespace Framework {
namespace {

constexpr std::array<std::string_view, 9> kFileKinds = {".bytes", ".txt", ".json", ".xml", ".asset",
                                                        ".png",   ".mp3", ".ogg",  ".wav"};

std::string extensionOf(std::string_view assetName) {
  // Only the last extension counts, dot included: "a/b.lua.txt" gives ".txt". A name without one
  // matches no kind.
  return std::filesystem::path(std::string(assetName)).extension().string();
}

}  // namespace

bool AssetFactory::Knows(std::string_view assetName) {
  std::string extension = extensionOf(assetName);
  if (extension == ".prefab" || extension == ".unity" || extension == ".shadervariants") return true;
  for (std::string_view kind : kFileKinds)
    if (extension == kind) return true;
  return false;
}

std::unique_ptr<Engine::Object> AssetFactory::Create(std::string_view assetName, const Reflect::Bytes& bytes) {
  const std::string name(assetName);
  const std::string extension = extensionOf(assetName);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (extension == ".prefab") return Engine::ObjectTemplate::Parse(text, name);
  if (extension == ".unity") return Engine::SceneAsset::Parse(text, name);
  if (extension == ".shadervariants") return Engine::ShaderVariantCollection::Parse(text, name);
  // The parsed kinds have returned by now, so Knows is true here only for a table entry. A new
  // parsed kind needs a branch above as well as its place in Knows, or its files would become a
  // TextAsset.
  if (!Knows(assetName))
    throw ResourceError("asset '" + name + "': no asset kind for files of type '" + extension + "'");
  return std::make_unique<Engine::TextAsset>(std::filesystem::path(name).stem().string(), bytes);
}

}  // namespace Framework
