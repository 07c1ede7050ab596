#pragma once
// An object (or a class's static side) of the simulated Java runtime: named
// fields and named methods written in C++. Scripts and C++ reach it through
// AndroidJavaObject and AndroidJavaClass.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "reflect/RefCounted.h"
#include "reflect/Registry.h"
#include "reflect/Variant.h"

namespace Engine {

class JavaObject : public Reflect::RefCounted {
  REFLECT_CLASS(JavaObject, Reflect::RefCounted)
 public:
  using Method = std::function<Reflect::Variant(JavaObject& self, std::span<const Reflect::Variant> args)>;

  JavaObject() = default;
  explicit JavaObject(std::string className) : className_(std::move(className)) {}

  const std::string& className() const { return className_; }
  JavaObject& DefineMethod(std::string name, Method method);
  bool HasMethod(std::string_view name) const;
  // Throws AndroidJavaException for a method the object does not have.
  Reflect::Variant Call(std::string_view name, std::span<const Reflect::Variant> args);
  // Throws AndroidJavaException for a field the object does not have.
  const Reflect::Variant& GetField(std::string_view name) const;
  JavaObject& SetField(std::string name, Reflect::Variant value);

  static void Bind(Reflect::ClassBuilder<JavaObject>& b);

 private:
  std::string className_;
  std::map<std::string, Method, std::less<>> methods_;
  std::map<std::string, Reflect::Variant, std::less<>> fields_;
};

}  // namespace Engine
