/*
 * Finds the callback record inside a load's user data and publishes its constructor and fields to
 * scripts.
 */
#include "game/scene/SceneLoadEvent.h"

#include "reflect/Variant.h"

namespace Game::Runtime {

SceneLoadEvent* SceneLoadEvent::From(const std::any& userData) {
  // The pointer form of any_cast gives null on another type instead of throwing, so both forms can
  // be tried; an empty any matches neither.
  if (const auto* ref = std::any_cast<Reflect::Ref<SceneLoadEvent>>(&userData)) return ref->Get();
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object) return dynamic_cast<SceneLoadEvent*>(variant->AsObject());
  return nullptr;
}

void SceneLoadEvent::Bind(Reflect::ClassBuilder<SceneLoadEvent>& b) {
  b.Constructor<>()
      .Field("userData", &SceneLoadEvent::userData)
      .Field("Success", &SceneLoadEvent::Success)
      .Field("Update", &SceneLoadEvent::Update)
      .Field("Failure", &SceneLoadEvent::Failure);
}

}  // namespace Game::Runtime
