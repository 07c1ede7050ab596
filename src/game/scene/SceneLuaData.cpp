/*
 * Recovers the script record from a load's user data and lets scripts build one with zero, one or
 * two arguments.
 */
#include "game/scene/SceneLuaData.h"

#include "reflect/Variant.h"

namespace Game::Runtime {

SceneLuaData* SceneLuaData::From(const std::any& userData) {
  if (const auto* ref = std::any_cast<Reflect::Ref<SceneLuaData>>(&userData)) return ref->Get();
  // A Variant that holds no object, or an object of another class, ends in null.
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object) return dynamic_cast<SceneLuaData*>(variant->AsObject());
  return nullptr;
}

void SceneLuaData::Bind(Reflect::ClassBuilder<SceneLuaData>& b) {
  b.Constructor<>()
      .Constructor<std::string>({"fn"})
      .Constructor<std::string, std::any>({"fn", "userData"})
      .Field("fn", &SceneLuaData::fn)
      .Field("userData", &SceneLuaData::userData);
}

}  // namespace Game::Runtime
