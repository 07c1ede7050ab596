#pragma once
// The rendering settings a quality level changes. antiAliasing is the
// multisample count of the screen (0 off, 2, 4 or 8), applied to the screen
// at once and whenever rendering starts. shadowCascades (0, 2 or 4) is kept
// for the effects that read it; the engine draws no shadows. pixelLightCount
// is how many lights a lit shader may light per pixel; the scene has one
// directional light, which every lit shader gets, so the count is kept for
// those that read it. The global shader level of detail is Shader's.
#include "reflect/ClassBuilder.h"

namespace Engine {

class QualitySettings {
 public:
  static int antiAliasing();
  // Throws std::invalid_argument for a count other than 0, 2, 4 or 8.
  static void SetAntiAliasing(int samples);
  static int shadowCascades();
  // Throws std::invalid_argument for a count other than 0, 2 or 4.
  static void SetShadowCascades(int cascades);
  static int pixelLightCount();
  // Throws std::invalid_argument below 0.
  static void SetPixelLightCount(int count);

  // Puts the settings on a device that has just started.
  static void ApplyToDevice();

  static void Bind(Reflect::ClassBuilder<QualitySettings>& b);
};

}  // namespace Engine
