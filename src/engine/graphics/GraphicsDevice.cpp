/*
 * Starts and stops the render device together with the engine state that depends on it, and
 * answers what the device supports.
 */
#include "engine/graphics/GraphicsDevice.h"

#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

// Not probed from the device: it holds true until SetSupportsARGB4444 changes it.
bool argb4444 = true;

}  // namespace

void GraphicsDevice::Start(int screenWidth, int screenHeight) {
  Render::RenderDevice::Open(screenWidth, screenHeight);
  // Must follow Open, since the settings are applied to the open device.
  QualitySettings::ApplyToDevice();
}

void GraphicsDevice::Stop() {
  // Comes before Close, while the device that holds the textures is still open.
  RenderTexture::ReleaseAllTemporary();
  Render::RenderDevice::Close();
}

bool GraphicsDevice::active() { return Render::RenderDevice::IsOpen(); }

std::string GraphicsDevice::graphicsDeviceName() { return Render::RenderDevice::Description(); }

bool GraphicsDevice::supportsARGB4444() { return argb4444; }
void GraphicsDevice::SetSupportsARGB4444(bool supported) { argb4444 = supported; }

bool GraphicsDevice::SupportsTextureFormat(TextureFormat format) {
  // Every format other than ARGB4444 is reported as supported.
  return format != TextureFormat::ARGB4444 || argb4444;
}

void GraphicsDevice::Bind(Reflect::ClassBuilder<GraphicsDevice>& b) {
  b.StaticProperty("active", &GraphicsDevice::active)
      .StaticProperty("graphicsDeviceName", &GraphicsDevice::graphicsDeviceName)
      .StaticMethod("SupportsTextureFormat", &GraphicsDevice::SupportsTextureFormat, {"format"});
}

}  // namespace Engine
