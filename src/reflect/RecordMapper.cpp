/*
 * Turns a parsed tree into typed field values by recursion. Assign walks the keys of a map, finds
 * the field for each and has Build convert the entry; Build goes down into lists, records and
 * values, and for the latter two comes back to Assign for their fields. The path grows with each
 * step, so an error names the exact entry.
 */
#include "reflect/RecordMapper.h"

#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"

namespace Reflect {
namespace {

std::string join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

// A value (vector, colour...) from the object of settable fields JSON writes
// for it, starting from the value its constructor without arguments makes.
Variant buildValue(const TypeInfo& type, const Variant& tree, const std::string& path) {
  for (const TypeInfo::Overload& constructor : type.Constructors()) {
    // Only a constructor that can be called without arguments will do: two parameters with two
    // defaults require 0, two with one default require 1 and are passed over.
    if (constructor.Required() != 0) continue;
    Variant value = constructor.Call(nullptr, {});
    if (value.Kind() != VariantKind::Value || value.AsValue().Type() != &type) break;
    // The box was just made and is not shared yet, so its fields can be set in place.
    RecordMapper::Assign(type, const_cast<void*>(value.AsValue().Data()), tree, path);
    return value;
  }
  throw FieldError(path, type.FullName() + " cannot be created from data");
}

}  // namespace

Variant RecordMapper::Build(const TypeRef& type, const Variant& tree, const std::string& path) {
  if (type.kind == TypeKind::List && tree.Kind() == VariantKind::List) {
    VariantList out;
    const VariantList& items = tree.AsList();
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      out.push_back(Build(*type.element, items[i], path + "[" + std::to_string(i) + "]"));
    return Variant(std::move(out));
  }
  const TypeInfo* target = type.Type();
  if (type.kind == TypeKind::Object && tree.Kind() == VariantKind::Map && target != nullptr) {
    if (!target->CanCreate()) throw FieldError(path, target->FullName() + " cannot be created from data");
    Object* object = target->Create();
    // The variant takes the first reference before any field is set, so a throw from Assign below
    // frees the half-filled record.
    Variant held = Variant::FromObject(object);
    if (object->AsRefCounted() == nullptr) {
      // The variant holds a plain object by handle alone and would not free it.
      delete object;
      throw FieldError(path, target->FullName() + " is not a record");
    }
    Assign(*target, static_cast<void*>(object), tree, path);
    return held;
  }
  if (type.kind == TypeKind::Value && tree.Kind() == VariantKind::Map && target != nullptr)
    return buildValue(*target, tree, path);
  // What gets this far is passed on unconverted; nil for a list or record field fits and stays
  // nil.
  if (!type.Accepts(tree)) throw FieldError(path, type.Name() + " expected, got " + tree.KindName());
  return tree;
}

void RecordMapper::Assign(const TypeInfo& type, void* self, const Variant& tree, const std::string& path) {
  if (tree.Kind() != VariantKind::Map)
    throw FieldError(path.empty() ? "(top)" : path, "object expected, got " + tree.KindName());
  for (const auto& [key, value] : tree.AsMap()) {
    const TypeInfo::Field* field = type.FindField(key);
    if (field == nullptr || field->isStatic) continue;
    std::string fieldPath = join(path, key);
    if (!field->set) throw FieldError(fieldPath, "read-only");
    try {
      field->set(self, Build(*field->type, value, fieldPath));
    } catch (const ConversionError& e) {
      // A ConversionError from Variant names only the kinds, so the field's path is added here.
      throw FieldError(fieldPath, e.what());
    }
  }
}

}  // namespace Reflect
