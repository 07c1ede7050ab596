/*
 * Reads an object tree from JSON once and builds scene copies of it on request. Load passes the
 * file's bytes to Parse, which has TemplateReader check them into a TemplateNode; Instantiate
 * builds from that stored tree and does not open the file again. The source name is kept so that
 * faults found while building can still name the file.
 */
#include "engine/scene/ObjectTemplate.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/scene/AssetFormatError.h"
#include "engine/core/AwakeBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

ObjectTemplate::ObjectTemplate(TemplateNode root, std::string sourceName)
    : Object(root.name), root_(std::move(root)), sourceName_(std::move(sourceName)) {}

std::unique_ptr<ObjectTemplate> ObjectTemplate::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetFormatError(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string sourceName) {
  TemplateReader reader(sourceName);
  Reflect::Variant tree = reader.ParseJson(text);
  TemplateNode root = reader.ReadNode(Reflect::JsonReader(tree));
  // The reader was given its own copy of the name, so the original can be moved here.
  return std::make_unique<ObjectTemplate>(std::move(root), std::move(sourceName));
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
  // Holds back awakening until this scope ends, when the whole tree is built and its root carries
  // the "(Clone)" name.
  AwakeBatch batch;
  GameObject* object = TemplateReader(sourceName_).Build(root_, parent, nullptr);
  object->SetName(root_.name + "(Clone)");
  return object;
}

// Scripts instantiate templates as engine objects are instantiated.
void ObjectTemplate::Bind(Reflect::ClassBuilder<ObjectTemplate>& b) {
  b.Property("sourceName", &ObjectTemplate::sourceName)
      .StaticExtension<Object>(
          "Instantiate",
          +[](const ObjectTemplate* original, Transform* parent) -> GameObject* {
            if (original == nullptr) throw std::invalid_argument("The Object you want to instantiate is null.");
            return original->Instantiate(parent);
          },
          {"original", {"parent", nullptr}});
}

}  // namespace Engine
