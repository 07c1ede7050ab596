#pragma once
// Text drawn at once into a render target with the built-in "UI/Text" shader.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/text/TextStyle.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Font;
class RenderTexture;

class TextPainter {
 public:
  static constexpr const char* kShader = "UI/Text";

  // Draws `text` into `target` (null: the screen), which becomes the active
  // target, with the top-left corner of its box at `position` (pixels from
  // the target's bottom-left corner). A null font is the default font.
  // Returns the box's size, as Font::Measure gives it.
  static Vector2 DrawText(RenderTexture* target, Font* font, const std::string& text, const Vector2& position,
                          const TextStyle& style);

  static void Bind(Reflect::ClassBuilder<TextPainter>& b);
};

}  // namespace Engine
