#pragma once
// What the framework's JSON conversion needs from the program's JSON helper.
//
// The two ToObject forms differ by the kind of type they take, so a call can
// never pick the wrong one:
//  - ToObject(const Reflect::TypeInfo& recordType, json): builds a record of a
//    registered type from the JSON keys of the same names; the result holds it.
//    This is the form behind the typed JsonUtility::ToObject<T>(json).
//  - ToObject(const std::type_info& objectType, json): any C++ type, untyped
//    result. A helper may refuse it by throwing.
// Created by registered type name from the base component, so a helper is a
// registered class.
#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "reflect/Object.h"
#include "reflect/Registry.h"
#include "reflect/Variant.h"

namespace Framework {

class IJsonHelper : public Reflect::Object {
  REFLECT_CLASS(IJsonHelper, Reflect::Object)

 public:
  virtual std::string ToJson(const Reflect::Variant& obj) = 0;
  virtual Reflect::Variant ToObject(const Reflect::TypeInfo& recordType, std::string_view json) = 0;
  virtual std::any ToObject(const std::type_info& objectType, std::string_view json) = 0;

  static void Bind(Reflect::ClassBuilder<IJsonHelper>& b);
};

}  // namespace Framework
