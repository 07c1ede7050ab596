/*
 * Finds the Lua record inside a show's user data and exposes the record to scripts.
 */
#include "game/entity/EntityLuaData.h"

#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

EntityLuaData* EntityLuaData::From(const std::any& userData) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the next
  // form can be tried.
  if (const auto* ref = std::any_cast<Reflect::Ref<EntityLuaData>>(&userData)) return ref->Get();
  // An object of another class ends as null through the dynamic_cast.
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object) return dynamic_cast<EntityLuaData*>(variant->AsObject());
  return nullptr;
}

void EntityLuaData::Bind(Reflect::ClassBuilder<EntityLuaData>& b) {
  b.Constructor<std::string>({"fn"})
      .Constructor<std::string, std::any>({"fn", "userData"})
      .Field("fn", &EntityLuaData::fn)
      .Field("userData", &EntityLuaData::userData);
}

}  // namespace Game::Runtime
