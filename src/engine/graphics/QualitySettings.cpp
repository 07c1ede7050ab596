/*
 * Holds the quality settings in one shared object and checks each new value before storing it. A
 * refused value throws before anything is written, so the earlier one stays. Only anti-aliasing is
 * passed on to the render device, by its setter and by ApplyToDevice; the other two are stored for
 * whoever reads them.
 */
#include "engine/graphics/QualitySettings.h"

#include <stdexcept>
#include <string>

#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

struct Settings {
  int antiAliasing = 0;
  int shadowCascades = 0;
  int pixelLightCount = 4;
};

Settings& settings() {
  static Settings s;
  return s;
}

// Does not return, so a setter goes on only with an accepted value. A sample count of 3 gives
// "QualitySettings.antiAliasing: 0, 2, 4 or 8 expected, got 3".
[[noreturn]] void refuse(const char* field, const char* allowed, int value) {
  throw std::invalid_argument(std::string("QualitySettings.") + field + ": " + allowed + " expected, got " +
                              std::to_string(value));
}

}  // namespace

int QualitySettings::antiAliasing() { return settings().antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
  if (samples != 0 && samples != 2 && samples != 4 && samples != 8) refuse("antiAliasing", "0, 2, 4 or 8", samples);
  // Stored first, because ApplyToDevice reads the value from the settings.
  settings().antiAliasing = samples;
  ApplyToDevice();
}

int QualitySettings::shadowCascades() { return settings().shadowCascades; }

void QualitySettings::SetShadowCascades(int cascades) {
  if (cascades != 0 && cascades != 2 && cascades != 4) refuse("shadowCascades", "0, 2 or 4", cascades);
  settings().shadowCascades = cascades;
}

int QualitySettings::pixelLightCount() { return settings().pixelLightCount; }

void QualitySettings::SetPixelLightCount(int count) {
  if (count < 0) refuse("pixelLightCount", "0 or more", count);
  settings().pixelLightCount = count;
}

void QualitySettings::ApplyToDevice() {
  // Off is 0 here but one sample per pixel for the device, so 0 is passed as 1 while 4 stays 4.
  Render::RenderDevice::SetScreenSamples(settings().antiAliasing == 0 ? 1 : settings().antiAliasing);
}

void QualitySettings::Bind(Reflect::ClassBuilder<QualitySettings>& b) {
  b.StaticProperty("antiAliasing", &QualitySettings::antiAliasing, &QualitySettings::SetAntiAliasing)
      .StaticProperty("shadowCascades", &QualitySettings::shadowCascades, &QualitySettings::SetShadowCascades)
      .StaticProperty("pixelLightCount", &QualitySettings::pixelLightCount, &QualitySettings::SetPixelLightCount);
}

}  // namespace Engine
