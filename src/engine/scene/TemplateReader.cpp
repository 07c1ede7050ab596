/*
 * Checks JSON object trees against the reflected types and builds game objects from the result.
 * ReadNode makes a TemplateNode, finding component types by name and converting their fields to
 * forms the mapper accepts; Build later turns that node into objects as often as needed. The
 * public readers wrap private ones of nearly the same name, which let FieldError travel up to a
 * single place where the file name is added. Build does not hold back awakening itself: callers
 * open an AwakeBatch around it so that fields are set first.
 */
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
#include "reflect/ArgumentError.h"
#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/JsonReader.h"
#include "reflect/RecordMapper.h"
#include "reflect/Registry.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::Variant;
using Reflect::VariantKind;

// Strips the "field '...': " prefix, since Fail puts the path in front of the reason itself. A
// message without that exact prefix is kept whole.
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

// The transform's three vectors: a list of 3 numbers each.
void readVector(const JsonReader& entry, Vector3& out) {
  // An absent vector leaves `out` alone, so the defaults of TemplateNode stand, such as a scale of
  // 1, 1, 1.
  if (!entry.IsGiven()) return;
  if (entry.Value().Kind() != VariantKind::List || entry.Size() != 3) entry.Fail("a list of 3 numbers expected");
  for (std::size_t i = 0; i < 3; ++i) out[static_cast<int>(i)] = static_cast<float>(entry[i].Number());
}

int readLayer(const JsonReader& entry) {
  const Variant& layer = entry.Value();
  // A layer may be given by name or number. The name is looked up while reading, so the node
  // stores a number either way.
  if (layer.Kind() == VariantKind::String) {
    int named = LayerMask::NameToLayer(layer.AsString());
    if (named < 0) entry.Fail("no layer is named '" + layer.AsString() + "'");
    return named;
  }
  if (layer.Kind() != VariantKind::Int) entry.Expected("layer number or name");
  if (layer.AsInt() < 0 || layer.AsInt() > 31) entry.Fail("layer " + std::to_string(layer.AsInt()) + " is not in 0..31");
  return static_cast<int>(layer.AsInt());
}

const Reflect::TypeInfo* readComponentType(const JsonReader& entry) {
  if (entry.Value().Kind() != VariantKind::String) entry.Fail("component type name expected");
  const std::string& name = entry.String();
  const Reflect::TypeInfo* type = Reflect::Registry::Find(name);
  if (type == nullptr) entry.Fail("unknown component type '" + name + "'");
  // These checks run at read time, so a wrong type name is reported with its entry before any
  // object is built.
  if (!type->IsA(Engine::Component::StaticType())) entry.Fail("'" + name + "' is not a component");
  if (type->IsA(Transform::StaticType())) entry.Fail("the transform is given by \"transform\", not as a component");
  if (!type->CanCreate()) entry.Fail("'" + name + "' cannot be created by name");
  return type;
}

// A value type written in JSON: a list of constructor arguments or a map of
// its fields.
Variant valueFromJson(const Reflect::TypeInfo& type, const JsonReader& entry) {
  const Variant& json = entry.Value();
  if (json.Kind() == VariantKind::List) {
    std::span<const Variant> args(json.AsList());
    // The first constructor with the right parameter count that accepts each argument wins, so the
    // order of registration matters when several fit. For [1, 2, 3], only constructors with three
    // parameters are tried.
    for (const auto& constructor : type.Constructors()) {
      if (constructor.params.size() != args.size()) continue;
      bool fits = true;
      for (std::size_t i = 0; i < args.size() && fits; ++i) fits = constructor.params[i]->Accepts(args[i]);
      if (!fits) continue;
      try {
        return constructor.invoke(nullptr, args);
      } catch (const Reflect::ArgumentError& e) {  // a number its parameter cannot hold
        // Accepts looks at the argument before the call, but the call itself may still refuse it;
        // that ends the search with an error instead of trying the next constructor.
        entry.Fail(type.FullName() + ": " + e.what());
      }
    }
    entry.Fail(type.FullName() + " cannot be made from " + std::to_string(args.size()) + " values");
  }
  // The bytes start as zero and are then overwritten by a default-constructed value if the type
  // has such a constructor. Fields missing from the map therefore keep their defaults, or zero
  // without one.
  std::vector<std::byte> storage(type.ValueSize());
  for (const auto& constructor : type.Constructors())
    if (constructor.params.empty()) {
      Variant made = constructor.invoke(nullptr, {});
      std::memcpy(storage.data(), made.AsValue().Data(), storage.size());
    }
  for (const auto& pair : entry.Members()) {
    const std::string& key = pair.first;
    JsonReader member = entry.Member(pair);
    const Reflect::TypeInfo::Field* field = type.FindField(key);
    if (field == nullptr || field->isStatic || !field->set) member.Fail(type.FullName() + " has no field " + key);
    try {
      // The setter writes straight into the raw storage, which has the size of the value type and
      // is boxed once all members are set.
      field->set(storage.data(), member.Build(*field->type));
    } catch (const Reflect::ConversionError& e) {
      member.Fail(e.what());
    }
  }
  return Variant(Reflect::ValueBox(&type, storage.data(), storage.size()));
}

// Entries that JSON cannot hold directly: values written as lists or maps,
// enumerations written by name.
Variant prepare(const Reflect::TypeRef& type, const JsonReader& entry) {
  // Walks the declared type and the JSON together and rewrites only what needs it. Anything that
  // matches no case is returned as it stands, for the mapper to convert or reject.
  const Variant& json = entry.Value();
  const Reflect::TypeInfo* target = type.Type();
  if (type.kind == Reflect::TypeKind::Value && target != nullptr &&
      (json.Kind() == VariantKind::List || json.Kind() == VariantKind::Map))
    return valueFromJson(*target, entry);
  if (type.kind == Reflect::TypeKind::Enum && target != nullptr && json.Kind() == VariantKind::String) {
    // The name is replaced by its numeric value. A number written in place of a name skips this
    // branch and passes through unchanged.
    for (const auto& e : target->EnumValues())
      if (e.name == json.AsString()) return Variant(e.value);
    entry.Fail(target->FullName() + " has no value '" + json.AsString() + "'");
  }
  // A record's own entries are written as the fields' types say, too.
  if (type.kind == Reflect::TypeKind::Object && target != nullptr && target->Category() == Reflect::TypeCategory::Record &&
      json.Kind() == VariantKind::Map) {
    Reflect::VariantMap out;
    for (const auto& pair : entry.Members()) {
      const Reflect::TypeInfo::Field* field = target->FindField(pair.first);
      // Unknown and static entries are copied unprepared, as there is no instance field type to
      // guide them.
      out.emplace_back(pair.first, field != nullptr && !field->isStatic ? prepare(*field->type, entry.Member(pair))
                                                                         : pair.second);
    }
    return Variant(std::move(out));
  }
  if (type.kind == Reflect::TypeKind::List && type.element != nullptr && json.Kind() == VariantKind::List) {
    Reflect::VariantList out;
    // Each element is prepared by itself, so a list of value types may be written as [[1, 2], [3,
    // 4]], and faults name the element's index.
    for (std::size_t i = 0; i < entry.Size(); ++i) out.push_back(prepare(*type.element, entry[i]));
    return Variant(std::move(out));
  }
  return json;
}

}  // namespace

// Splits the error into its path and bare reason, so the path does not appear twice in the
// message.
void TemplateReader::Fail(const Reflect::FieldError& e) const { Fail(e.Field(), reasonOf(e)); }

TemplateNode TemplateReader::ReadNode(const JsonReader& entry) const {
  try {
    // Children are read by the private readNode, so a fault deep in the tree is caught once, here,
    // with its full path.
    return readNode(entry);
  } catch (const Reflect::FieldError& e) {
    Fail(e);
  }
}

// Children recurse on the C stack, bounded by the parser's depth limit.
TemplateNode TemplateReader::readNode(const JsonReader& entry) const {
  entry.Members();  // fails unless the entry is an object
  TemplateNode node;
  if (JsonReader name = entry["name"]; name.IsGiven()) node.name = name.String();
  if (JsonReader tag = entry["tag"]; tag.IsGiven()) node.tag = tag.String();
  if (JsonReader active = entry["active"]; active.IsGiven()) node.active = active.Bool();
  if (JsonReader layer = entry["layer"]; layer.IsGiven()) node.layer = readLayer(layer);
  if (JsonReader transform = entry["transform"]; transform.IsGiven()) {
    transform.Members();
    readVector(transform["position"], node.position);
    readVector(transform["rotation"], node.rotation);
    readVector(transform["scale"], node.scale);
  }
  if (JsonReader components = entry["components"]; components.IsGiven()) {
    for (std::size_t i = 0; i < components.Size(); ++i) {
      JsonReader item = components[i];
      item.Members();
      TemplateNode::Component component;
      // A missing "type" fails as well, since an absent entry is not a string.
      component.type = readComponentType(item["type"]);
      JsonReader fields = item["fields"];
      // The path is kept even when "fields" is absent, because AssignFields needs it for messages
      // long after the JSON is gone.
      component.path = fields.Path();
      if (JsonReader enabled = item["enabled"]; enabled.IsGiven()) component.enabled = enabled.Bool();
      component.fields = fields.IsGiven() ? checkFields(*component.type, fields) : Variant(Reflect::VariantMap{});
      node.components.push_back(std::move(component));
    }
  }
  if (JsonReader children = entry["children"]; children.IsGiven())
    for (std::size_t i = 0; i < children.Size(); ++i) node.children.push_back(readNode(children[i]));
  return node;
}

Variant TemplateReader::CheckFields(const Reflect::TypeInfo& type, const JsonReader& fields) const {
  try {
    return checkFields(type, fields);
  } catch (const Reflect::FieldError& e) {
    Fail(e);
  }
}

Variant TemplateReader::checkFields(const Reflect::TypeInfo& type, const JsonReader& fields) const {
  Reflect::VariantMap out;
  for (const auto& pair : fields.Members()) {
    const std::string& key = pair.first;
    JsonReader entry = fields.Member(pair);
    const Reflect::TypeInfo::Field* field = type.FindField(key);
    if (field == nullptr || field->isStatic) {
      // An unknown field is only a warning and is left out of the result, so a file with extra
      // fields still loads; a read-only one is an error.
      Debug::LogWarning(source_ + ": " + entry.Path() + ": " + type.FullName() + " has no field '" + key + "'; ignored");
      continue;
    }
    if (!field->set) entry.Fail("read-only");
    Variant prepared = prepare(*field->type, entry);
    try {
      // A trial conversion whose result is thrown away: it brings misfits to light at read time,
      // with their path. The prepared form is what gets stored, to be converted anew for each
      // object built.
      JsonReader(prepared, entry.Path()).Build(*field->type);
    } catch (const Reflect::ConversionError& e) {
      entry.Fail(e.what());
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
    // A FieldError brings its own path; a ConversionError has none, so the path of the whole field
    // map is used below.
    Fail(e.Field(), reasonOf(e));
  } catch (const Reflect::ConversionError& e) {
    Fail(path, e.what());
  }
}

GameObject* TemplateReader::Build(const TemplateNode& node, Transform* parent, Scene* scene) const {
  auto* object = new GameObject(node.name);
  try {
    // The parent or scene is settled before the local position, rotation and scale are set. With
    // neither given, the object stays in the scene where its constructor put it.
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    else if (scene != nullptr && scene != object->scene()) SceneManager::MoveGameObjectToScene(object, scene);
    object->SetLayer(node.layer);
    object->SetTag(node.tag);
    Transform* t = object->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalEulerAngles(node.rotation);
    t->SetLocalScale(node.scale);
    // Done before components are added, so those of an inactive object are never attached to an
    // active one.
    if (!node.active) object->SetActive(false);
    for (const auto& entry : node.components) {
      Component* component = object->AddComponent(*entry.type);
      if (component == nullptr) continue;
      // The enabled flag matters only to Behaviours; for other components it is read from the file
      // but has no effect here.
      if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !entry.enabled) behaviour->SetEnabled(false);
      AssignFields(*entry.type, component, entry.fields, entry.path);
    }
    // Children get no scene argument, since being placed under `t` decides where they belong.
    for (const auto& child : node.children) Build(child, t, nullptr);
  } catch (...) {
    // A failing child destroys itself and rethrows, then each ancestor does the same, so no part
    // of the tree is left behind when the error reaches the caller.
    Object::DestroyImmediate(object);
    throw;
  }
  return object;
}

}  // namespace Engine
