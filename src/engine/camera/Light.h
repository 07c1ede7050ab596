#pragma once
// The scene's directional light: it shines along its transform's forward
// axis. Shaders get the first enabled one as _WorldSpaceLightPos0 (the
// direction towards the light, w 0) and _LightColor0 (colour times intensity).
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Engine {

class Light : public Behaviour {
  REFLECT_CLASS(Light, Behaviour)
 public:
  Light();
  ~Light() override;

  Color color{1, 1, 1, 1};
  float intensity = 1;

  // The first active and enabled light; null when there is none.
  static Light* main();

  static void Bind(Reflect::ClassBuilder<Light>& b);
};

}  // namespace Engine
