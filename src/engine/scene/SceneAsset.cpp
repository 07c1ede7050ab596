#include "engine/scene/SceneAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/AssetFormatError.h"
#include "engine/core/SceneSettings.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

std::unique_ptr<SceneAsset> SceneAsset::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetFormatError(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::unique_ptr<SceneAsset> SceneAsset::Parse(std::string_view text, std::string sourceName) {
  TemplateReader reader(sourceName);
  Reflect::Variant tree = reader.ParseJson(text);
  if (tree.Kind() != Reflect::VariantKind::Map) reader.Fail("", "scene object expected, got " + tree.KindName());
  auto scene = std::make_unique<SceneAsset>();
  scene->sourceName_ = sourceName;
  const Reflect::Variant& name = tree.Get("name");
  if (!name.IsNil() && name.Kind() != Reflect::VariantKind::String) reader.Fail("name", "string expected, got " + name.KindName());
  scene->SetName(name.IsNil() ? std::filesystem::path(sourceName).stem().string() : name.AsString());
  const Reflect::Variant& settings = tree.Get("settings");
  scene->settings_ = settings.IsNil() ? Reflect::Variant(Reflect::VariantMap{})
                                      : reader.CheckFields(SceneSettings::StaticType(), settings, "settings");
  const Reflect::Variant& objects = tree.Get("objects");
  if (!objects.IsNil()) {
    if (objects.Kind() != Reflect::VariantKind::List) reader.Fail("objects", "list expected, got " + objects.KindName());
    const auto& list = objects.AsList();
    for (std::size_t i = 0; i < list.size(); ++i)
      scene->objects_.push_back(reader.ReadNode(list[i], "objects[" + std::to_string(i) + "]"));
  }
  return scene;
}

void SceneAsset::Bind(Reflect::ClassBuilder<SceneAsset>& b) { b.Property("sourceName", &SceneAsset::sourceName); }

}  // namespace Engine
