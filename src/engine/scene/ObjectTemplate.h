#pragma once
// An object-template asset: a checked object tree (names, layers, tags, active
// flags, transforms, components with their fields, children) read from JSON
// (docs/formats.md), which Instantiate copies into the scene.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/TemplateNode.h"

namespace Engine {

class GameObject;
class Transform;

class ObjectTemplate : public Object {
  REFLECT_CLASS(ObjectTemplate, Object)
 public:
  ObjectTemplate() = default;
  ObjectTemplate(TemplateNode root, std::string sourceName);

  // Throws AssetFormatError naming the file and the entry at fault.
  static std::unique_ptr<ObjectTemplate> Load(const std::string& path);
  static std::unique_ptr<ObjectTemplate> Parse(std::string_view text, std::string sourceName);

  const TemplateNode& root() const { return root_; }
  const std::string& sourceName() const { return sourceName_; }
  // The copy is named after the template with "(Clone)" appended; it goes
  // under `parent` keeping its local placement, or to the active scene.
  GameObject* Instantiate(Transform* parent = nullptr) const;

  static void Bind(Reflect::ClassBuilder<ObjectTemplate>& b);

 private:
  TemplateNode root_;
  std::string sourceName_;
};

}  // namespace Engine
