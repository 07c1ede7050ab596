/*
 * Decodes UTF-8 into characters, breaks them into lines and places a glyph for each character the
 * font has. Rebuild runs these stages in order, handing results on through the scratch vectors:
 * the first pass over the lines places glyphs from the left edge and records widths, the second
 * shifts them by the alignment once the widest line is known. Breaker and Rebuild must add up
 * kerning, advance and letter spacing the same way, or wrapped lines would not match the measured
 * widths.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/files/Utf8.h"
#include "engine/text/Font.h"

namespace Engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// CJK scripts break between any two characters.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80 && c <= 0x9FFF; }

// Breaks a text into lines, one after another in `lines` with each one's end
// in `ends`. A unit is a word, a run of spaces or a character that breaks
// anywhere, and a line breaks only between units unless one unit alone is too
// wide.
class Breaker {
 public:
  Breaker(Font& font, const TextStyle& style, int size, std::vector<char32_t>& paragraph,
          std::vector<char32_t>& lines, std::vector<std::size_t>& ends)
      : font_(font), style_(style), size_(size), paragraph_(paragraph), lines_(lines), ends_(ends) {}

  void Lines(const std::vector<char32_t>& text) {
    lines_.clear();
    ends_.clear();
    paragraph_.clear();
    // Runs one step past the end so that the last paragraph is wrapped without a closing newline.
    // "a\n" therefore gives two lines, the second empty.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != U'\n') {
        if (text[i] != U'\r') paragraph_.push_back(text[i]);
        continue;
      }
      Wrap();
      paragraph_.clear();
    }
  }

 private:
  // How far the pen moves for `c` after `previous` (0: the line's first), as the layout places them.
  float Step(char32_t previous, char32_t c) {
    // A character without a glyph takes no room, just as Rebuild skips it.
    auto glyph = font_.Glyph(c, size_, style_.outlineWidth);
    if (!glyph) return 0;
    return (previous != 0 ? font_.Kerning(previous, c, size_) : 0) + glyph->advance + style_.letterSpacing;
  }

  // Appends the lines of one paragraph. `start` is where the current line begins in `lines_`, and
  // `wrapped` turns true once the paragraph has been broken.
  void Wrap() {
    const std::vector<char32_t>& paragraph = paragraph_;
    std::size_t start = lines_.size();
    float width = 0;
    bool wrapped = false;
    auto empty = [&] { return lines_.size() == start; };
    auto last = [&] { return empty() ? char32_t{0} : lines_.back(); };
    // Closes the current line without its trailing spaces, which would otherwise shift centred and
    // right-aligned lines. The empty() test keeps the trimming from reaching into the line before.
    auto finish = [&] {
      while (!empty() && isSpace(lines_.back())) lines_.pop_back();
      ends_.push_back(lines_.size());
      start = lines_.size();
      width = 0;
      wrapped = true;
    };
    // The spacing after a line's last character is not part of its width.
    auto overflows = [&](float more) {
      // An empty line never overflows, so a character wider than the wrap width is still placed
      // and no endless run of empty lines arises. With wrap width 100, width 90, a step of 12 and
      // spacing 2, the result is exactly 100, which fits.
      return style_.wrapWidth > 0 && !empty() && width + more - style_.letterSpacing > style_.wrapWidth;
    };
    for (std::size_t at = 0; at < paragraph.size();) {
      std::size_t end = UnitEnd(paragraph, at);
      float unit = 0;
      for (std::size_t i = at; i < end; ++i) unit += Step(i > at ? paragraph[i - 1] : last(), paragraph[i]);
      bool spaces = isSpace(paragraph[at]);
      // A word that does not fit moves to the next line as a whole. Spaces are left to the loop
      // below, which can split their run.
      if (!spaces && overflows(unit)) finish();
      for (std::size_t i = at; i < end; ++i) {
        char32_t c = paragraph[i];
        // Breaks inside a unit that is wider than a whole line.
        if (overflows(Step(last(), c))) finish();
        // `wrapped` is still false on a paragraph's first line, so its leading spaces stay as an
        // indent.
        if (spaces && empty() && wrapped) continue;  // a wrap drops the spaces it falls on
        // Measured again because finish() may have emptied the line, which removes the kerning
        // with the previous character.
        width += Step(last(), c);
        lines_.push_back(c);
      }
      at = end;
    }
    ends_.push_back(lines_.size());
  }

  static std::size_t UnitEnd(const std::vector<char32_t>& text, std::size_t at) {
    if (breaksAnywhere(text[at])) return at + 1;
    bool spaces = isSpace(text[at]);
    std::size_t end = at + 1;
    while (end < text.size() && isSpace(text[end]) == spaces && !breaksAnywhere(text[end])) ++end;
    return end;
  }

  Font& font_;
  const TextStyle& style_;
  int size_;
  std::vector<char32_t>& paragraph_;
  std::vector<char32_t>& lines_;
  std::vector<std::size_t>& ends_;
};

}  // namespace

std::vector<char32_t> TextLayout::Characters(std::string_view text) {
  std::vector<char32_t> out;
  Characters(text, out);
  return out;
}

void TextLayout::Characters(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    Utf8::Sequence s = Utf8::At(text, i);
    if (!s.valid) {
      out.push_back(U'\uFFFD');
    } else {
      auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
      static constexpr char32_t kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
      // The lead byte keeps the bits its length leaves for data, and each further byte adds six.
      // E2 82 AC gives 2, then 0x82, then 0x20AC.
      char32_t c = byte(0) & kLeadMask[s.length - 1];
      for (std::size_t k = 1; k < s.length; ++k) c = c << 6 | (byte(k) & 0x3F);
      out.push_back(c);
    }
    // Needs a length of at least 1 for ill-formed parts too, or the loop would not move on.
    i += s.length;
  }
}

TextLayout TextLayout::Build(Font& font, std::string_view text, const TextStyle& style) {
  TextLayout layout;
  layout.Rebuild(font, text, style);
  return layout;
}

void TextLayout::Rebuild(Font& font, std::string_view text, const TextStyle& style) {
  glyphs_.clear();
  lineCount_ = 0;
  size_ = {0, 0};
  // Past this point there is at least one line, which max_element and `count - 1` below depend on.
  if (text.empty()) return;
  int size = style.fontSize > 0 ? style.fontSize : font.fontSize();
  Scratch& s = scratch_;
  Characters(text, s.characters);
  Breaker(font, style, size, s.paragraph, s.lines, s.lineEnds).Lines(s.characters);
  const std::vector<char32_t>& lines = s.lines;
  const std::size_t count = s.lineEnds.size();

  float ascent = font.Ascent(size), step = font.LineHeight(size) * style.lineSpacing;
  s.widths.clear();
  s.starts.clear();
  for (std::size_t l = 0; l < count; ++l) {
    s.starts.push_back(glyphs_.size());
    const std::size_t begin = l == 0 ? 0 : s.lineEnds[l - 1], end = s.lineEnds[l];
    // Baselines lie below the top edge: with ascent 16 and step 20, the third line's is at -56.
    float pen = 0, baseline = -(ascent + static_cast<float>(l) * step);
    bool any = false;
    for (std::size_t i = begin; i < end; ++i) {
      auto glyph = font.Glyph(lines[i], size, style.outlineWidth);
      if (!glyph) continue;
      if (i > begin) pen += font.Kerning(lines[i - 1], lines[i], size);
      glyphs_.push_back({*glyph, {pen, baseline}});
      pen += glyph->advance + style.letterSpacing;
      any = true;
    }
    // Takes off the spacing after the last glyph: two advances of 10 with spacing 2 leave the pen
    // at 24 and the width at 22.
    s.widths.push_back(any ? pen - style.letterSpacing : 0);
  }
  // A closing entry, so that starts[l + 1] exists for the last line too.
  s.starts.push_back(glyphs_.size());

  float widest = *std::max_element(s.widths.begin(), s.widths.end());
  float box = style.wrapWidth > 0 ? style.wrapWidth : widest;
  float share = style.alignment == TextAlignment::Center ? 0.5f : style.alignment == TextAlignment::Right ? 1.0f : 0.0f;
  for (std::size_t l = 0; l < count; ++l) {
    // A line of 60 in a box of 100 moves by 20 when centred. A line wider than the box stays at
    // the left edge instead of moving to negative x.
    float shift = std::max(0.0f, box - s.widths[l]) * share;
    for (std::size_t g = s.starts[l]; g < s.starts[l + 1]; ++g) glyphs_[g].pen.x += shift;
  }
  lineCount_ = static_cast<int>(count);
  // Line spacing counts only between lines: three lines of height 20 at spacing 1.5 are 20 + 2 *
  // 30 = 80 high.
  size_ = {widest, font.LineHeight(size) + static_cast<float>(count - 1) * step};
}

}  // namespace Engine
