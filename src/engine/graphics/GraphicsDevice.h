#pragma once
// Whether the engine renders, and what the device can do. Rendering starts
// once, on the main thread, before anything draws; without it (--no-render)
// textures, meshes, materials and shaders still hold their data, and drawing
// does nothing.
#include <string>

#include "engine/graphics/TextureFormat.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class GraphicsDevice {
 public:
  // Throws Render::RenderError "cannot create an OpenGL ES 3 context: ...".
  static void Start(int screenWidth, int screenHeight);
  // Frees the temporary render textures and every device object; engine
  // objects that outlive it keep their data and make their device objects
  // again if rendering starts again.
  static void Stop();
  static bool active();
  static std::string graphicsDeviceName();

  // A device setting: phones without 16-bit textures get RGBA32 instead.
  static bool supportsARGB4444();
  static void SetSupportsARGB4444(bool supported);
  static bool SupportsTextureFormat(TextureFormat format);

  static void Bind(Reflect::ClassBuilder<GraphicsDevice>& b);
};

}  // namespace Engine
