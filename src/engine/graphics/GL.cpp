/*
 * Forwards clears to the render device and keeps one process-wide culling flag, which
 * Material::SetPass reads each time it prepares a pass.
 */
#include "engine/graphics/GL.h"

#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

bool invertedCulling = false;

}  // namespace

void GL::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor) {
  const float rgba[4] = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
  // The device takes the colour flag before the depth flag, the reverse of this method's
  // parameters.
  Render::RenderDevice::Clear(clearColor, clearDepth, rgba);
}

bool GL::invertCulling() { return invertedCulling; }
void GL::SetInvertCulling(bool invert) { invertedCulling = invert; }

void GL::Bind(Reflect::ClassBuilder<GL>& b) {
  b.StaticMethod("Clear", &GL::Clear, {"clearDepth", "clearColor", "backgroundColor"})
      .StaticProperty("invertCulling", &GL::invertCulling, &GL::SetInvertCulling);
}

}  // namespace Engine
