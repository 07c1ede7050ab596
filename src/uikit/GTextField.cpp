/*
 * Lays text out into glyphs lazily and paints them as quads. Setters that affect the layout go
 * through Invalidate; Update then parses the text, rebuilds the layout, ties each glyph to its
 * character and applies the automatic size. Paint and the measuring getters call Update first, so
 * they see current results. The character index is what links a glyph to its markup colour and to
 * the visible character limit.
 */
#include "uikit/GTextField.h"

#include "uikit/UIObjectFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/TextStyle.h"
#include "uikit/FontManager.h"
#include "uikit/Painter.h"
#include "uikit/UIConfig.h"

namespace UIKit {

// A placed glyph with the index of its character in the parsed text.
struct GTextField::Glyph {
  Engine::FontGlyph glyph;
  Engine::Vector2 pen;
  int character;
};

GTextField::GTextField() = default;

GTextField::~GTextField() = default;

void GTextField::Invalidate() {
  dirty_ = true;
  // An automatic size has to be right as soon as the setter returns, since width and height are
  // read without calling Update. Otherwise the work waits until it is needed.
  if (autoSize_ != AutoSizeType::None) Update();
}

void GTextField::SetText(const std::string& value) {
  text_ = value;
  Invalidate();
}

void GTextField::SetTextFormat(const TextFormat& format) {
  format_ = format;
  Invalidate();
}

void GTextField::SetUBBEnabled(bool value) {
  ubb_ = value;
  Invalidate();
}

void GTextField::SetAutoSize(AutoSizeType value) {
  autoSize_ = value;
  Invalidate();
}

void GTextField::SetAlign(Engine::TextAlignment value) {
  format_.align = value;
  Invalidate();
}

// Paint reads this colour afresh, so the layout stays valid.
void GTextField::SetColor(const Engine::Color& value) { format_.color = value; }

void GTextField::SetVisibleCharacters(int count) { visible_ = count; }

void GTextField::OnSizeChanged() {
  // The resize made by Update itself must not mark the fresh layout as stale.
  if (!sizing_) dirty_ = true;
}

const std::string& GTextField::parsedText() const {
  Update();
  return parsed_.text;
}

int GTextField::characterCount() const {
  Update();
  return characters_;
}

Engine::Vector2 GTextField::textSize() const {
  Update();
  return textSize_;
}

Engine::Font* GTextField::resolvedFont() const {
  return FontManager::GetFont(format_.font.empty() ? UIConfig::defaultFont : format_.font);
}

void GTextField::Update() const {
  Engine::Font* f = resolvedFont();
  // A different font also forces a new layout, even if no setter was called. This covers a changed
  // default font and one that was null before.
  if (!dirty_ && f == laidOutWith_) return;
  dirty_ = false;
  laidOutWith_ = f;
  if (ubb_) {
    UBBParser::Parse(text_, parsed_);
  } else {
    parsed_.text = text_;
    parsed_.colors.clear();
  }
  Engine::TextLayout::Characters(parsed_.text, chars_);
  characters_ = static_cast<int>(chars_.size());
  glyphs_.clear();
  textSize_ = {0, 0};
  // Without a font the parsed text and character count still hold, while glyphs and size stay
  // empty.
  if (f == nullptr) return;
  Engine::TextStyle style;
  style.fontSize = format_.size;
  style.color = format_.color;
  style.outlineWidth = format_.strokeWidth;
  style.outlineColor = format_.strokeColor;
  style.letterSpacing = format_.letterSpacing;
  style.lineSpacing = format_.lineSpacing;
  style.alignment = format_.align;
  // In Both mode the width is a result of the text, so the current width must not limit it.
  style.wrapWidth = autoSize_ == AutoSizeType::Both ? 0 : width();
  layout_.Rebuild(*f, parsed_.text, style);
  textSize_ = layout_.size();
  // The layout leaves out line breaks and the spaces a wrap falls on; each
  // placed glyph is matched to the next character that gives it.
  int size = format_.size > 0 ? format_.size : f->fontSize();
  std::size_t at = 0;
  for (const Engine::TextLayout::Placed& p : layout_.glyphs()) {
    std::size_t look = at;
    while (look < chars_.size()) {
      // The lookup needs the size and stroke width used for the layout, or equal characters would
      // not compare equal.
      auto g = f->Glyph(chars_[look], size, format_.strokeWidth);
      if (g && g->page == p.glyph.page && g->uv == p.glyph.uv && g->box == p.glyph.box && g->advance == p.glyph.advance)
        break;
      ++look;
    }
    if (look >= chars_.size()) look = at;  // not found: keep the order
    glyphs_.push_back({p.glyph, p.pen, static_cast<int>(look)});
    // Starting after the match gives repeated letters their own indices: "aa" yields 0 and 1. For
    // "a", a line break and "b", where the break has no glyph, "b" gets 2.
    at = look + 1;
  }
  // Update is const so that getters can call it, yet an automatic size changes the object. Even
  // reading textSize can therefore resize the field.
  GTextField* self = const_cast<GTextField*>(this);
  self->sizing_ = true;
  if (autoSize_ == AutoSizeType::Both) self->SetSize(textSize_.x, textSize_.y);
  else if (autoSize_ == AutoSizeType::Height) self->SetSize(width(), textSize_.y);
  self->sizing_ = false;
}

void GTextField::Paint(Painter& painter, const Placement& toStage, float alpha) {
  Update();
  Engine::Font* f = laidOutWith_;
  if (f == nullptr) return;
  Painter::Kind kind = f->bitmapGlyphs() ? Painter::Kind::BitmapText : Painter::Kind::Text;
  for (const Glyph& g : glyphs_) {
    if (g.glyph.page < 0) continue;
    // The limit counts characters, not glyphs, so spaces and line breaks use it up too. A limit of
    // 3 shows indices 0 to 2, and a negative one shows all.
    if (visible_ >= 0 && g.character >= visible_) continue;
    Engine::Color c = format_.color;
    const auto& colors = parsed_.colors;
    // The colour list may be shorter than the text, and is empty without markup; such characters
    // keep the field's colour.
    if (static_cast<std::size_t>(g.character) < colors.size() && colors[static_cast<std::size_t>(g.character)])
      c = *colors[static_cast<std::size_t>(g.character)];
    c.a *= alpha;
    // Layout y runs up from the box's top; the UI's runs down.
    float left = g.pen.x + g.glyph.box.x, top = -(g.pen.y + g.glyph.box.yMax());
    Engine::Vector2 a = toStage.Apply({left, top});
    Engine::Vector2 b = toStage.Apply({left + g.glyph.box.width, top + g.glyph.box.height});
    painter.AddQuad({f->Page(g.glyph.page), kind, format_.strokeColor},
                    {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, g.glyph.uv, c);
  }
}

// Makes a getter and a setter for one format member. Each setter invalidates, so with an automatic
// size it lays the text out at once.
#define UIKIT_FORMAT_PART(Name, Setter, Type)                 \
  Type GTextField::Name() const { return format_.Name; }     \
  void GTextField::Setter(Type value) {                       \
    format_.Name = value;                                     \
    Invalidate();                                             \
  }
UIKIT_FORMAT_PART(font, SetFont, std::string)
UIKIT_FORMAT_PART(size, SetFontSize, int)
UIKIT_FORMAT_PART(strokeWidth, SetStrokeWidth, float)
UIKIT_FORMAT_PART(strokeColor, SetStrokeColor, Engine::Color)
UIKIT_FORMAT_PART(letterSpacing, SetLetterSpacing, float)
#undef UIKIT_FORMAT_PART

void GTextField::Bind(Reflect::ClassBuilder<GTextField>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GTextField>(); })
      .Property("font", &GTextField::font, &GTextField::SetFont)
      .Property("fontSize", &GTextField::size, &GTextField::SetFontSize)
      .Property("strokeWidth", &GTextField::strokeWidth, &GTextField::SetStrokeWidth)
      .Property("strokeColor", &GTextField::strokeColor, &GTextField::SetStrokeColor)
      .Property("letterSpacing", &GTextField::letterSpacing, &GTextField::SetLetterSpacing)
      .Property("UBBEnabled", &GTextField::UBBEnabled, &GTextField::SetUBBEnabled)
      .Property("autoSize", &GTextField::autoSize, &GTextField::SetAutoSize)
      .Property("align", &GTextField::align, &GTextField::SetAlign)
      .Property("color", &GTextField::color, &GTextField::SetColor)
      .Property("parsedText", &GTextField::parsedText)
      .Property("textWidth", +[](const GTextField& t) { return t.textSize().x; })
      .Property("textHeight", +[](const GTextField& t) { return t.textSize().y; });
}

}  // namespace UIKit
