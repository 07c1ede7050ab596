/*
 * Keeps the list of creatable shared-variable types that Create searches by class name, filled
 * through Add.
 */
#include "behavior/variables/VariableTypes.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Behavior {
namespace {

std::vector<const Reflect::TypeInfo*>& types() {
  // Built on first use, so Add also works from another file's static initializers.
  static std::vector<const Reflect::TypeInfo*> list;
  return list;
}

const Reflect::TypeInfo* find(std::string_view name) {
  for (const Reflect::TypeInfo* t : types())
    if (t->Name() == name) return t;
  return nullptr;
}

}  // namespace

void VariableTypes::Add(const Reflect::TypeInfo& type) {
  if (!type.IsA(SharedVariable::StaticType()) || !type.CanCreate())
    throw std::invalid_argument("'" + type.FullName() + "' is no shared-variable type that can be created");
  if (const Reflect::TypeInfo* known = find(type.Name()); known != nullptr) {
    // Lookup goes by the short name alone, so a second type under it could not be reached; adding
    // the same type again is a no-op.
    if (known != &type) throw std::logic_error("two shared-variable types are named '" + type.Name() + "'");
    return;
  }
  types().push_back(&type);
}

Reflect::Ref<SharedVariable> VariableTypes::Create(std::string_view typeName) {
  const Reflect::TypeInfo* type = find(typeName);
  if (type == nullptr) return nullptr;
  return Reflect::Ref<SharedVariable>(static_cast<SharedVariable*>(type->Create()));
}

}  // namespace Behavior
