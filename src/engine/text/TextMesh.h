#pragma once
// Text in the world, as floating numbers are: laid out like any text, in the
// object's x-y plane facing -z with the anchor's point of its box on the
// object's position, characterSize world units to a pixel of font size. It
// draws in the transparent queue through "UI/Text" (or its own copy of a
// shared material), on top of what is already drawn. Its meshes are made
// again only when the text or its style changed. A null font is the default
// font; a font size of 0 is the font's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextGeometry.h"

namespace Engine {

class Font;

class TextMesh : public Renderer {
  REFLECT_CLASS(TextMesh, Renderer)
 public:
  TextMesh();
  ~TextMesh() override;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  Font* font() const;
  void SetFont(Font* font);
  int fontSize() const { return fontSize_; }
  // Throws std::invalid_argument for a negative size.
  void SetFontSize(int size);
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  float characterSize() const { return characterSize_; }
  // Throws std::invalid_argument for a value not above zero.
  void SetCharacterSize(float size);
  float outlineWidth() const { return outlineWidth_; }
  // Throws std::invalid_argument for a negative width.
  void SetOutlineWidth(float width);
  const Color& outlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& color);

  // How many times its meshes were made.
  int buildCount() const { return buildCount_; }

  Material* drawMaterial() override;
  Bounds bounds() const override;
  bool Draw(Material* material, int pass, const Matrix4x4& worldToClip) override;

  static void Bind(Reflect::ClassBuilder<TextMesh>& b);

 protected:
  // The first page's mesh; Draw draws every page.
  Render::Id NativeMesh() override;

 private:
  // The font drawn with: its own or the default one.
  Font* drawFont() const;
  void Build() const;
  Matrix4x4 localToWorld() const;

  std::string text_;
  Reflect::Handle<Font> font_;
  int fontSize_ = 0;
  Color color_ = Color::white();
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float characterSize_ = 0.1f;
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::black();
  std::unique_ptr<Material> default_;
  // Made when first asked for after a change, as the bounds need them too.
  mutable std::vector<TextGeometry::Batch> batches_;
  mutable Vector2 boxMin_{0, 0};
  mutable Vector2 boxMax_{0, 0};
  mutable bool changed_ = true;
  mutable int buildCount_ = 0;
};

}  // namespace Engine
