#include "game/core/JsonHelper.h"

#include <any>
#include <span>
#include <stdexcept>

#include "reflect/Json.h"
#include "reflect/RecordMapper.h"

namespace Game::Runtime {
namespace {

// Scripts name no C++ type, so the typed form is not theirs; the untyped one
// fails as it does in C++.
Reflect::Variant toObjectOfType(JsonHelper*, std::any, std::string) {
  throw std::logic_error("ToObject(Type objectType, string json)");
}

// `Game.Runtime.JsonHelper()` gives scripts the process's one helper: it holds
// no state, and scripts own no objects but records.
JsonHelper* sharedInstance() {
  static auto* helper = new JsonHelper();  // never destroyed: handles to it may outlive static destruction
  return helper;
}

}  // namespace

std::string JsonHelper::ToJson(const Reflect::Variant& obj) { return Reflect::Json::Write(obj); }

Reflect::Variant JsonHelper::ToObject(const Reflect::TypeInfo& recordType, std::string_view json) {
  Reflect::Variant tree = Reflect::Json::Parse(json);
  if (tree.Kind() != Reflect::VariantKind::Map)
    throw std::invalid_argument("ToObject: a JSON object expected for " + recordType.FullName() + ", got " +
                                tree.KindName());
  if (recordType.Category() != Reflect::TypeCategory::Record)
    throw std::invalid_argument("ToObject: " + recordType.FullName() + " is not a record");
  if (!recordType.CanCreate())
    throw std::invalid_argument("ToObject: " + recordType.FullName() + " cannot be created from JSON");
  Reflect::Object* object = recordType.Create();
  Reflect::Variant record = Reflect::Variant::FromObject(object);
  Reflect::RecordMapper::Assign(recordType, static_cast<void*>(object), tree);
  return record;
}

std::any JsonHelper::ToObject(const std::type_info&, std::string_view) {
  throw std::logic_error("ToObject(Type objectType, string json)");
}

void JsonHelper::Bind(Reflect::ClassBuilder<JsonHelper>& b) {
  b.Method("ToJson", &JsonHelper::ToJson, {"obj"})
      .Extension<JsonHelper>("ToObject", &toObjectOfType, {"objectType", "json"})
      .Constructor(&sharedInstance);
}

}  // namespace Game::Runtime
