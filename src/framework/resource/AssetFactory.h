#pragma once
// The asset an asset path's bytes make, by the path's extension:
//   .prefab                       Engine::ObjectTemplate
//   .unity                        Engine::SceneAsset
//   .shadervariants               Engine::ShaderVariantCollection
//   .bytes .txt .json .xml .asset Engine::TextAsset (scripts, videos, behavior
//                                 assets and other data)
//   .png .mp3 .ogg .wav           Engine::TextAsset holding the file: the engine
//                                 has no texture or sound asset yet
// A TextAsset is named after the file without its last extension.
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "reflect/Bytes.h"

namespace Framework {

class AssetFactory {
 public:
  static bool Knows(std::string_view assetName);
  // Throws ResourceError for an unknown kind and Engine::AssetFormatError for a
  // template or scene that does not read; both name the asset.
  static std::unique_ptr<Engine::Object> Create(std::string_view assetName, const Reflect::Bytes& bytes);
};

}  // namespace Framework
