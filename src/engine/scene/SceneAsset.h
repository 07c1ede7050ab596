#pragma once
// A scene file, read and checked: its name, settings and root objects
// (docs/formats.md). SceneManager loads scenes from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/TemplateNode.h"
#include "reflect/Variant.h"

namespace Engine {

class SceneAsset : public Object {
  REFLECT_CLASS(SceneAsset, Object)
 public:
  SceneAsset() = default;

  // Throws AssetFormatError naming the file and the entry at fault.
  static std::unique_ptr<SceneAsset> Load(const std::string& path);
  static std::unique_ptr<SceneAsset> Parse(std::string_view text, std::string sourceName);

  const std::string& sourceName() const { return sourceName_; }
  const Reflect::Variant& settings() const { return settings_; }
  const std::vector<TemplateNode>& objects() const { return objects_; }

  static void Bind(Reflect::ClassBuilder<SceneAsset>& b);

 private:
  std::string sourceName_;
  Reflect::Variant settings_;  // checked against SceneSettings
  std::vector<TemplateNode> objects_;
};

}  // namespace Engine
