/*
 * Turns scene text into a checked asset without creating any scene objects. Load fetches the text
 * for Parse, which reads the name, the settings and then the root objects through one
 * TemplateReader, so faults carry the file name. A failure throws, and the partly filled asset is
 * dropped.
 */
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
  Reflect::JsonReader root(tree);
  auto scene = std::make_unique<SceneAsset>();
  scene->sourceName_ = sourceName;
  try {
    Reflect::JsonReader name = root["name"];
    // Without a given name the file's stem serves: "levels/Start.unity" gives "Start".
    scene->SetName(name.IsGiven() ? name.String() : std::filesystem::path(sourceName).stem().string());
    Reflect::JsonReader settings = root["settings"];
    scene->settings_ = settings.IsGiven() ? reader.CheckFields(SceneSettings::StaticType(), settings)
                                          : Reflect::Variant(Reflect::VariantMap{});
    if (Reflect::JsonReader objects = root["objects"]; objects.IsGiven())
      for (std::size_t i = 0; i < objects.Size(); ++i) scene->objects_.push_back(reader.ReadNode(objects[i]));
  } catch (const Reflect::FieldError& e) {
    // Faults of the direct reads above arrive here; CheckFields and ReadNode have already turned
    // their own FieldErrors into AssetFormatError.
    reader.Fail(e);
  }
  return scene;
}

void SceneAsset::Bind(Reflect::ClassBuilder<SceneAsset>& b) { b.Property("sourceName", &SceneAsset::sourceName); }

}  // namespace Engine
