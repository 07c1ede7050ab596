#pragma once
// Fills registered fields from a data tree (parsed JSON): object templates and
// scenes set component fields through it, JSON records are built with it.
// Nested records, values (from their fields) and lists of them are created
// as the field types say; keys that name no field are ignored.
#include <string>

#include "reflect/TypeInfo.h"
#include "reflect/Variant.h"

namespace Reflect {

class RecordMapper {
 public:
  // Sets each field of `self` (an Object* or value storage) named by a key of
  // `tree`. Throws FieldError naming `path` + the field.
  static void Assign(const TypeInfo& type, void* self, const Variant& tree, const std::string& path = "");
  // `tree` converted to what a field of type `type` holds.
  static Variant Build(const TypeRef& type, const Variant& tree, const std::string& path);
};

}  // namespace Reflect
