#include "engine/scene/TemplateReader.h"

#include <cstring>
#include <vector>

#include "engine/scene/AssetFormatError.h"
#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/RecordMapper.h"
#include "reflect/Registry.h"

namespace Engine {
namespace {

using Reflect::Variant;
using Reflect::VariantKind;

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string reasonOf(const Reflect::FieldError& e) {
  std::string prefix = "field '" + e.Field() + "': ";
  std::string what = e.what();
  return what.starts_with(prefix) ? what.substr(prefix.size()) : what;
}

}  // namespace

TemplateReader::TemplateReader(std::string source) : source_(std::move(source)) {}

void TemplateReader::Fail(const std::string& path, const std::string& reason) const {
  throw AssetFormatError(source_ + ": " + (path.empty() ? reason : path + ": " + reason));
}

Variant TemplateReader::ParseJson(std::string_view text) const {
  try {
    return Reflect::Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    Fail("", e.what());
  }
}

namespace {

const Variant& member(const Variant& map, const char* key) { return map.Get(key); }

}  // namespace

TemplateNode TemplateReader::ReadNode(const Variant& tree, const std::string& path) const {
  if (tree.Kind() != VariantKind::Map) Fail(path, "object expected, got " + tree.KindName());
  TemplateNode node;
  auto text = [&](const char* key, std::string& out) {
    const Variant& v = member(tree, key);
    if (v.IsNil()) return;
    if (v.Kind() != VariantKind::String) Fail(join(path, key), "string expected, got " + v.KindName());
    out = v.AsString();
  };
  text("name", node.name);
  text("tag", node.tag);
  if (const Variant& active = member(tree, "active"); !active.IsNil()) {
    if (active.Kind() != VariantKind::Bool) Fail(join(path, "active"), "boolean expected, got " + active.KindName());
    node.active = active.AsBool();
  }
  if (const Variant& layer = member(tree, "layer"); !layer.IsNil()) {
    if (layer.Kind() == VariantKind::String) {
      node.layer = LayerMask::NameToLayer(layer.AsString());
      if (node.layer < 0) Fail(join(path, "layer"), "no layer is named '" + layer.AsString() + "'");
    } else if (layer.Kind() == VariantKind::Int) {
      if (layer.AsInt() < 0 || layer.AsInt() > 31)
        Fail(join(path, "layer"), "layer " + std::to_string(layer.AsInt()) + " is not in 0..31");
      node.layer = static_cast<int>(layer.AsInt());
    } else {
      Fail(join(path, "layer"), "layer number or name expected, got " + layer.KindName());
    }
  }
  if (const Variant& transform = member(tree, "transform"); !transform.IsNil()) {
    std::string at = join(path, "transform");
    if (transform.Kind() != VariantKind::Map) Fail(at, "object expected, got " + transform.KindName());
    auto vector = [&](const char* key, Vector3& out) {
      const Variant& v = member(transform, key);
      if (v.IsNil()) return;
      std::string where = join(at, key);
      if (v.Kind() != VariantKind::List || v.AsList().size() != 3) Fail(where, "a list of 3 numbers expected");
      for (int i = 0; i < 3; ++i) {
        const Variant& n = v.AsList()[i];
        if (n.Kind() != VariantKind::Int && n.Kind() != VariantKind::Float)
          Fail(where + "[" + std::to_string(i) + "]", "number expected, got " + n.KindName());
        out[i] = static_cast<float>(n.AsFloat());
      }
    };
    vector("position", node.position);
    vector("rotation", node.rotation);
    vector("scale", node.scale);
  }
  if (const Variant& components = member(tree, "components"); !components.IsNil()) {
    std::string at = join(path, "components");
    if (components.Kind() != VariantKind::List) Fail(at, "list expected, got " + components.KindName());
    const auto& list = components.AsList();
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string where = at + "[" + std::to_string(i) + "]";
      const Variant& entry = list[i];
      if (entry.Kind() != VariantKind::Map) Fail(where, "object expected, got " + entry.KindName());
      const Variant& typeName = member(entry, "type");
      if (typeName.Kind() != VariantKind::String) Fail(join(where, "type"), "component type name expected");
      const Reflect::TypeInfo* type = Reflect::Registry::Find(typeName.AsString());
      if (type == nullptr) Fail(join(where, "type"), "unknown component type '" + typeName.AsString() + "'");
      if (!type->IsA(Engine::Component::StaticType()))
        Fail(join(where, "type"), "'" + typeName.AsString() + "' is not a component");
      if (type->IsA(Transform::StaticType()))
        Fail(join(where, "type"), "the transform is given by \"transform\", not as a component");
      if (!type->CanCreate()) Fail(join(where, "type"), "'" + typeName.AsString() + "' cannot be created by name");
      TemplateNode::Component component;
      component.type = type;
      component.path = join(where, "fields");
      if (const Variant& enabled = member(entry, "enabled"); !enabled.IsNil()) {
        if (enabled.Kind() != VariantKind::Bool) Fail(join(where, "enabled"), "boolean expected, got " + enabled.KindName());
        component.enabled = enabled.AsBool();
      }
      const Variant& fields = member(entry, "fields");
      component.fields = fields.IsNil() ? Variant(Reflect::VariantMap{}) : CheckFields(*type, fields, component.path);
      node.components.push_back(std::move(component));
    }
  }
  if (const Variant& children = member(tree, "children"); !children.IsNil()) {
    std::string at = join(path, "children");
    if (children.Kind() != VariantKind::List) Fail(at, "list expected, got " + children.KindName());
    const auto& list = children.AsList();
    for (std::size_t i = 0; i < list.size(); ++i)
      node.children.push_back(ReadNode(list[i], at + "[" + std::to_string(i) + "]"));
  }
  return node;
}

namespace {

// A value type written in JSON: a list of constructor arguments or a map of
// its fields.
Variant valueFromJson(const TemplateReader& reader, const Reflect::TypeInfo& type, const Variant& json,
                      const std::string& path) {
  if (json.Kind() == VariantKind::List) {
    std::span<const Variant> args(json.AsList());
    for (const auto& constructor : type.Constructors()) {
      if (constructor.params.size() != args.size()) continue;
      bool fits = true;
      for (std::size_t i = 0; i < args.size() && fits; ++i) fits = constructor.params[i]->Accepts(args[i]);
      if (fits) return constructor.invoke(nullptr, args);
    }
    reader.Fail(path, type.FullName() + " cannot be made from " + std::to_string(args.size()) + " values");
  }
  std::vector<std::byte> storage(type.ValueSize());
  for (const auto& constructor : type.Constructors())
    if (constructor.params.empty()) {
      Variant made = constructor.invoke(nullptr, {});
      std::memcpy(storage.data(), made.AsValue().Data(), storage.size());
    }
  for (const auto& [key, v] : json.AsMap()) {
    const Reflect::TypeInfo::Field* field = type.FindField(key);
    if (field == nullptr || field->isStatic || !field->set) reader.Fail(join(path, key), type.FullName() + " has no field " + key);
    try {
      field->set(storage.data(), Reflect::RecordMapper::Build(*field->type, v, join(path, key)));
    } catch (const Reflect::FieldError& e) {
      reader.Fail(e.Field(), reasonOf(e));
    } catch (const Reflect::ConversionError& e) {
      reader.Fail(join(path, key), e.what());
    }
  }
  return Variant(Reflect::ValueBox(&type, storage.data(), storage.size()));
}

// Entries that JSON cannot hold directly: values written as lists or maps,
// enumerations written by name.
Variant prepare(const TemplateReader& reader, const Reflect::TypeRef& type, const Variant& json, const std::string& path) {
  const Reflect::TypeInfo* target = type.Type();
  if (type.kind == Reflect::TypeKind::Value && target != nullptr &&
      (json.Kind() == VariantKind::List || json.Kind() == VariantKind::Map))
    return valueFromJson(reader, *target, json, path);
  if (type.kind == Reflect::TypeKind::Enum && target != nullptr && json.Kind() == VariantKind::String) {
    for (const auto& e : target->EnumValues())
      if (e.name == json.AsString()) return Variant(e.value);
    reader.Fail(path, target->FullName() + " has no value '" + json.AsString() + "'");
  }
  if (type.kind == Reflect::TypeKind::List && type.element != nullptr && json.Kind() == VariantKind::List) {
    Reflect::VariantList out;
    const auto& items = json.AsList();
    for (std::size_t i = 0; i < items.size(); ++i)
      out.push_back(prepare(reader, *type.element, items[i], path + "[" + std::to_string(i) + "]"));
    return Variant(std::move(out));
  }
  return json;
}

}  // namespace

Variant TemplateReader::CheckFields(const Reflect::TypeInfo& type, const Variant& fields, const std::string& path) const {
  if (fields.Kind() != VariantKind::Map) Fail(path, "object expected, got " + fields.KindName());
  Reflect::VariantMap out;
  for (const auto& [key, value] : fields.AsMap()) {
    std::string at = join(path, key);
    const Reflect::TypeInfo::Field* field = type.FindField(key);
    if (field == nullptr || field->isStatic) {
      Debug::LogWarning(source_ + ": " + at + ": " + type.FullName() + " has no field '" + key + "'; ignored");
      continue;
    }
    if (!field->set) Fail(at, "read-only");
    Variant prepared = prepare(*this, *field->type, value, at);
    try {
      Reflect::RecordMapper::Build(*field->type, prepared, at);
    } catch (const Reflect::FieldError& e) {
      Fail(e.Field(), reasonOf(e));
    } catch (const Reflect::ConversionError& e) {
      Fail(at, e.what());
    }
    out.emplace_back(key, std::move(prepared));
  }
  return Variant(std::move(out));
}

void TemplateReader::AssignFields(const Reflect::TypeInfo& type, Reflect::Object* self, const Variant& fields,
                                  const std::string& path) const {
  try {
    Reflect::RecordMapper::Assign(type, static_cast<void*>(self), fields, path);
  } catch (const Reflect::FieldError& e) {
    Fail(e.Field(), reasonOf(e));
  } catch (const Reflect::ConversionError& e) {
    Fail(path, e.what());
  }
}

GameObject* TemplateReader::Build(const TemplateNode& node, Transform* parent, Scene* scene) const {
  auto* object = new GameObject(node.name);
  try {
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    else if (scene != nullptr && scene != object->scene()) SceneManager::MoveGameObjectToScene(object, scene);
    object->SetLayer(node.layer);
    object->SetTag(node.tag);
    Transform* t = object->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalEulerAngles(node.rotation);
    t->SetLocalScale(node.scale);
    if (!node.active) object->SetActive(false);
    for (const auto& entry : node.components) {
      Component* component = object->AddComponent(*entry.type);
      if (component == nullptr) continue;
      if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !entry.enabled) behaviour->SetEnabled(false);
      AssignFields(*entry.type, component, entry.fields, entry.path);
    }
    for (const auto& child : node.children) Build(child, t, nullptr);
  } catch (...) {
    Object::DestroyImmediate(object);
    throw;
  }
  return object;
}

}  // namespace Engine
