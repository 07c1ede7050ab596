/*
 * Registers the module's default constructor and its three public fields, so reflection can create
 * it and reach them by name.
 */
#include "engine/particles/ColorOverLifetimeModule.h"

namespace Engine {

void ColorOverLifetimeModule::Bind(Reflect::ClassBuilder<ColorOverLifetimeModule>& b) {
  b.Constructor<>();
  b.Field("enabled", &ColorOverLifetimeModule::enabled)
      .Field("startColor", &ColorOverLifetimeModule::startColor)
      .Field("endColor", &ColorOverLifetimeModule::endColor);
}

}  // namespace Engine
