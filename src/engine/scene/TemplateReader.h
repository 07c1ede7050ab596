#pragma once
// Reads the object trees shared by the template and scene formats
// (docs/formats.md), and builds game objects from them. Every fault throws
// AssetFormatError naming the source and the entry.
#include <string>
#include <string_view>

#include "engine/scene/TemplateNode.h"
#include "reflect/FieldError.h"
#include "reflect/JsonReader.h"
#include "reflect/Variant.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

class TemplateReader {
 public:
  explicit TemplateReader(std::string source);

  Reflect::Variant ParseJson(std::string_view text) const;
  TemplateNode ReadNode(const Reflect::JsonReader& entry) const;
  // A component's or the scene settings' "fields" map, checked against
  // `type`'s registered fields, value-typed entries converted.
  Reflect::Variant CheckFields(const Reflect::TypeInfo& type, const Reflect::JsonReader& fields) const;
  // Sets the registered fields of `self` (an object of `type`) from a map
  // that CheckFields returned.
  void AssignFields(const Reflect::TypeInfo& type, Reflect::Object* self, const Reflect::Variant& fields,
                    const std::string& path) const;
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const;
  [[noreturn]] void Fail(const Reflect::FieldError& e) const;

  // Builds the node under `parent`, or as a root of `scene`. Awake waits for
  // the caller's AwakeBatch; on an error the part already built is destroyed.
  GameObject* Build(const TemplateNode& node, Transform* parent, Scene* scene) const;

 private:
  TemplateNode readNode(const Reflect::JsonReader& entry) const;
  Reflect::Variant checkFields(const Reflect::TypeInfo& type, const Reflect::JsonReader& fields) const;

  std::string source_;
};

}  // namespace Engine
