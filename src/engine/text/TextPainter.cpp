/*
 * Lays out a text, builds its meshes and draws them into the target within a single call. Layout,
 * material and meshes are locals that go when the call returns, so nothing is reused between
 * calls.
 */
#include "engine/text/TextPainter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "engine/text/TextGeometry.h"
#include "engine/text/TextLayout.h"

namespace Engine {

Vector2 TextPainter::DrawText(RenderTexture* target, Font* font, const std::string& text, const Vector2& position,
                              const TextStyle& style) {
  if (font == nullptr) font = Font::defaultFont();
  if (font == nullptr) return {0, 0};
  // Done before the shader lookup, so that the box's size is returned even when nothing can be
  // drawn.
  TextLayout layout = TextLayout::Build(*font, text, style);
  RenderTexture::SetActive(target);
  Shader* shader = Shader::Find(kShader);
  if (shader == nullptr) {
    Debug::LogError(std::string("TextPainter.DrawText: no shader \"") + kShader + "\"");
    return layout.size();
  }
  Material material(shader);
  material.SetColor("_OutlineColor", style.outlineColor);
  // The material is new on each call, so the keyword never needs switching off.
  if (font->bitmapGlyphs()) material.EnableKeyword("BITMAP_GLYPHS");
  float width = static_cast<float>(target != nullptr ? target->width() : Render::RenderDevice::ScreenWidth());
  float height = static_cast<float>(target != nullptr ? target->height() : Render::RenderDevice::ScreenHeight());
  // Maps pixels to clip space with y up from the bottom edge: on a target 800 wide, x = 400 lands
  // at 0.
  Matrix4x4 pixelsToClip = glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f);
  for (TextGeometry::Batch& batch : TextGeometry::Build(layout, position, style.color)) {
    material.SetMainTexture(font->Page(batch.page));
    Graphics::DrawMeshNow(batch.mesh.get(), pixelsToClip, &material);
  }
  return layout.size();
}

void TextPainter::Bind(Reflect::ClassBuilder<TextPainter>& b) {
  // `style` has a default value, so a reflected call may leave it out.
  b.StaticMethod("DrawText", &TextPainter::DrawText,
                 {"target", "font", "text", "position", {"style", TextStyle{}}});
}

}  // namespace Engine
