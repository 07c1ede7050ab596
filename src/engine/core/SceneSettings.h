#pragma once
// A scene's render settings: fog and ambient light. Loaded from the scene file's
// "settings" object through the class registry.
#include "engine/math/Color.h"
#include "engine/core/FogMode.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class SceneSettings : public Reflect::RefCounted {
  REFLECT_CLASS(SceneSettings, Reflect::RefCounted)
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};

  static void Bind(Reflect::ClassBuilder<SceneSettings>& b);
};

}  // namespace Engine
