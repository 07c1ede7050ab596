/*
 * Registers the fog and ambient light fields under their own names, so that code using the
 * registry can reach each of them by name.
 */
#include "engine/core/SceneSettings.h"

namespace Engine {

void SceneSettings::Bind(Reflect::ClassBuilder<SceneSettings>& b) {
  b.Field("fog", &SceneSettings::fog)
      .Field("fogColor", &SceneSettings::fogColor)
      .Field("fogMode", &SceneSettings::fogMode)
      .Field("fogDensity", &SceneSettings::fogDensity)
      .Field("fogStartDistance", &SceneSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneSettings::fogEndDistance)
      .Field("ambientLight", &SceneSettings::ambientLight);
}

}  // namespace Engine
