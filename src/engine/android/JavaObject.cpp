/*
 * Stores methods and fields in two maps keyed by name, so a method and a field may share one.
 * Defining or setting an existing name replaces it, while calling or reading an unknown one
 * throws. Both setters return the object, which lets definitions be chained.
 */
#include "engine/android/JavaObject.h"

#include "engine/android/AndroidJavaException.h"

namespace Engine {

JavaObject& JavaObject::DefineMethod(std::string name, Method method) {
  methods_[std::move(name)] = std::move(method);
  return *this;
}

bool JavaObject::HasMethod(std::string_view name) const { return methods_.find(name) != methods_.end(); }

Reflect::Variant JavaObject::Call(std::string_view name, std::span<const Reflect::Variant> args) {
  auto it = methods_.find(name);
  if (it == methods_.end())
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method '" + std::string(name) + "' in " + className_);
  // Without the copy, a redefinition would destroy the function while it is still running.
  Method method = it->second;  // the method may redefine itself
  return method(*this, args);
}

const Reflect::Variant& JavaObject::GetField(std::string_view name) const {
  auto it = fields_.find(name);
  if (it == fields_.end())
    throw AndroidJavaException("java.lang.NoSuchFieldError: no field '" + std::string(name) + "' in " + className_);
  // Refers to the stored value itself, so a later SetField of the same name changes what the
  // caller sees.
  return it->second;
}

JavaObject& JavaObject::SetField(std::string name, Reflect::Variant value) {
  fields_[std::move(name)] = std::move(value);
  return *this;
}

void JavaObject::Bind(Reflect::ClassBuilder<JavaObject>& b) { b.Property("className", &JavaObject::className); }

}  // namespace Engine
