#pragma once
// A text in a format, drawn through the engine's text layout. With UBB on,
// colour markup colours parts of it. Auto size Both makes the field as big
// as its text, Height keeps the width (lines wrap there) and grows the
// height, None keeps the size and wraps at the width. A typing effect shows
// only the first characters.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"
#include "uikit/GObject.h"
#include "uikit/PackageDescription.h"
#include "uikit/TextFormat.h"
#include "uikit/UBBParser.h"

namespace Engine {
class Font;
}  // namespace Engine

namespace UIKit {

class GTextField : public GObject {
  REFLECT_CLASS(GTextField, GObject)
 public:
  GTextField();
  ~GTextField() override;

  std::string text() const override { return text_; }
  void SetText(const std::string& value) override;
  const TextFormat& textFormat() const { return format_; }
  void SetTextFormat(const TextFormat& format);
  // The parts of the format one by one.
  std::string font() const;
  void SetFont(std::string value);
  int size() const;
  void SetFontSize(int value);
  float strokeWidth() const;
  void SetStrokeWidth(float value);
  Engine::Color strokeColor() const;
  void SetStrokeColor(Engine::Color value);
  float letterSpacing() const;
  void SetLetterSpacing(float value);
  bool UBBEnabled() const { return ubb_; }
  void SetUBBEnabled(bool value);
  AutoSizeType autoSize() const { return autoSize_; }
  void SetAutoSize(AutoSizeType value);
  Engine::TextAlignment align() const { return format_.align; }
  void SetAlign(Engine::TextAlignment value);
  Engine::Color color() const { return format_.color; }
  void SetColor(const Engine::Color& value);

  // The shown text without markup, and its number of characters.
  const std::string& parsedText() const;
  int characterCount() const;
  // How many characters show (-1: all).
  int visibleCharacters() const { return visible_; }
  void SetVisibleCharacters(int count);
  // The size its text takes, in UI units.
  Engine::Vector2 textSize() const;

  void Paint(Painter& painter, const Placement& toStage, float alpha) override;

  static void Bind(Reflect::ClassBuilder<GTextField>& b);

 protected:
  void OnSizeChanged() override;

 private:
  struct Glyph;
  Engine::Font* resolvedFont() const;
  void Invalidate();
  // Lays the text out again if anything changed; may resize the field.
  void Update() const;

  std::string text_;
  TextFormat format_;
  bool ubb_ = false;
  AutoSizeType autoSize_ = AutoSizeType::Both;
  int visible_ = -1;

  mutable bool dirty_ = true;
  mutable bool sizing_ = false;
  // The text without markup and its characters' colours.
  mutable UBBParser::Result parsed_;
  // The layout's storage, kept so that laying out again allocates nothing new.
  mutable std::vector<char32_t> chars_;
  mutable Engine::TextLayout layout_;
  mutable std::vector<Glyph> glyphs_;
  mutable int characters_ = 0;
  mutable Engine::Vector2 textSize_{0, 0};
  mutable Engine::Font* laidOutWith_ = nullptr;
};

}  // namespace UIKit
