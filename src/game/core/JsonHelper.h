#pragma once
// The framework's JSON conversion in this program: records to and from JSON
// text through the class registry.
#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/json/IJsonHelper.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class JsonHelper : public Framework::IJsonHelper {
  REFLECT_CLASS(JsonHelper, Framework::IJsonHelper)

 public:
  std::string ToJson(const Reflect::Variant& obj) override;
  // A new record whose fields take the values of the JSON keys of the same
  // names; other keys are ignored. Throws Reflect::JsonError for bad JSON and
  // std::invalid_argument when the JSON or the type is not a record.
  Reflect::Variant ToObject(const Reflect::TypeInfo& recordType, std::string_view json) override;
  // Not supported: throws std::logic_error.
  std::any ToObject(const std::type_info& objectType, std::string_view json) override;

  static void Bind(Reflect::ClassBuilder<JsonHelper>& b);
};

}  // namespace Game::Runtime
