/*
 * Stores and looks up what is registered for one type. The Add operations for fields, methods and
 * extensions keep names unique within their list, replacing a field but reusing a method. The Find
 * operations search the type itself before its bases, so a derived member hides a base member of
 * the same name.
 */
#include "reflect/TypeInfo.h"

#include <stdexcept>

namespace Reflect {

// fullName_ is built from the members because the parameters have been moved from; this relies on
// namespace_ and name_ being declared before it. "Reflect" and "Object" give "Reflect.Object".
TypeInfo::TypeInfo(std::string ns, std::string name, TypeCategory category, const TypeInfo* base)
    : namespace_(std::move(ns)),
      name_(std::move(name)),
      fullName_(namespace_.empty() ? name_ : namespace_ + "." + name_),
      category_(category),
      base_(base) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    if (t == &other) return true;
  return false;
}

const TypeInfo::Field* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    for (const Field& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    for (const Method& m : t->methods_)
      if (m.name == name) return &m;
  // Extensions come after the whole chain, so a base's method wins over an extension of the same
  // name on the derived type.
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    for (const Method& m : t->extensions_)
      if (m.name == name) return &m;
  return nullptr;
}

std::string TypeInfo::Overload::ParamName(std::size_t index) const {
  return index < names.size() ? names[index] : "p" + std::to_string(index + 1);
}

Object* TypeInfo::Create() const {
  if (!create_) throw std::logic_error(fullName_ + " cannot be created by name");
  return create_();
}

TypeInfo::Field& TypeInfo::AddField(Field field) {
  for (Field& f : fields_)
    if (f.name == field.name) return f = std::move(field);
  // The returned reference holds only until the next field is added, since the vector may move its
  // elements.
  return fields_.emplace_back(std::move(field));
}

TypeInfo::Method& TypeInfo::AddMethod(std::string_view name) {
  for (Method& m : methods_)
    if (m.name == name) return m;
  Method& m = methods_.emplace_back();
  m.name = std::string(name);
  m.declaredBy = this;
  return m;
}

TypeInfo::Method& TypeInfo::AddExtension(std::string_view name, const TypeInfo* declaredBy) {
  // If two classes add an extension of the same name, they share one entry and declaredBy stays
  // with the first.
  for (Method& m : extensions_)
    if (m.name == name) return m;
  Method& m = extensions_.emplace_back();
  m.name = std::string(name);
  m.declaredBy = declaredBy;
  return m;
}

void ThrowUnregistered(const char* cppName) {
  throw std::logic_error(std::string("type not registered with the class registry: ") + cppName);
}

}  // namespace Reflect
