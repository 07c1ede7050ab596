/*
 * Turns a JSON glyph table and a PNG atlas into a font whose glyphs are scaled copies of atlas
 * rectangles. Parse reads the metrics and the table; Load runs Parse, reads the image the table
 * names and passes it to SetAtlas, which tests the rectangles against the image before keeping it.
 * Glyph then answers lookups from the table. A parsed font with no atlas yet still gives metrics
 * and advances, but nothing to draw.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <fmt/format.h>

#include "engine/files/SafePath.h"
#include "engine/files/Utf8.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/text/TextLayout.h"
#include "reflect/JsonReader.h"

namespace Engine {
namespace {

using Reflect::JsonReader;

// Far beyond any real glyph, near enough that sums of them stay exact floats.
constexpr double kMaxMetric = 10000;

// Fail is called on the absent entry's own reader, not on the parent, so the error points at the
// field.
JsonReader required(const JsonReader& parent, std::string_view key) {
  JsonReader entry = parent[key];
  if (!entry.IsGiven()) entry.Fail("missing");
  return entry;
}

float readNumber(const JsonReader& entry, double min, double max) {
  double value = entry.Number();
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
  if (!(value >= min && value <= max))
    entry.Fail(std::to_string(value) + " is not in " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<float>(value);
}

int readInt(const JsonReader& entry, int min, int max) {
  // The range test runs on 64 bits before the narrowing, so 4294967297 is refused instead of
  // wrapping to 1.
  std::int64_t value = entry.Integer();
  if (value < min || value > max)
    entry.Fail(std::to_string(value) + " is not in " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(value);
}

char32_t readCharacter(const JsonReader& entry) {
  const std::string& text = entry.String();
  std::vector<char32_t> characters = TextLayout::Characters(text);
  if (characters.size() != 1 || !Utf8::IsValid(text)) entry.Fail("one character of UTF-8 expected");
  return characters[0];
}

BitmapFont::Entry readEntry(const JsonReader& glyph) {
  AssetDocument::CheckKeys(glyph, {"char", "x", "y", "width", "height", "bearingX", "bearingY", "advance"});
  BitmapFont::Entry e;
  // Each number is bounded alone here, so x + width may still pass the atlas's edge; SetAtlas
  // tests the sums once the image size is known.
  e.rect.x = static_cast<float>(readInt(required(glyph, "x"), 0, Texture2D::kMaxSize));
  e.rect.y = static_cast<float>(readInt(required(glyph, "y"), 0, Texture2D::kMaxSize));
  e.rect.width = static_cast<float>(readInt(required(glyph, "width"), 0, Texture2D::kMaxSize));
  e.rect.height = static_cast<float>(readInt(required(glyph, "height"), 0, Texture2D::kMaxSize));
  // Bearings may be negative, and one left out keeps Entry's default of 0.
  if (glyph["bearingX"].IsGiven()) e.bearingX = readNumber(glyph["bearingX"], -kMaxMetric, kMaxMetric);
  if (glyph["bearingY"].IsGiven()) e.bearingY = readNumber(glyph["bearingY"], -kMaxMetric, kMaxMetric);
  e.advance = readNumber(required(glyph, "advance"), 0, kMaxMetric);
  return e;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged, which the PNG read through here needs.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetFormatError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::Parse(std::string_view text, const std::string& file) {
  std::unique_ptr<BitmapFont> font;
  AssetDocument::Read(text, file, [&](const JsonReader& root) {
    AssetDocument::CheckKeys(root, {"atlas", "size", "lineHeight", "ascent", "glyphs"});
    // The size comes first because the constructor takes it; that constructor is private, so
    // make_unique cannot call it. The lower bound of 1 matters to Scale, which divides by the font
    // size.
    font.reset(new BitmapFont(readInt(required(root, "size"), 1, 1024)));
    JsonReader atlas = required(root, "atlas");
    font->atlasName_ = atlas.String();
    // Load joins this name to the font's directory, so it is tested before a path is built from
    // it.
    if (std::string_view refusal = SafePath::Refusal(font->atlasName_); !refusal.empty())
      atlas.Fail("\"" + SafePath::Shown(font->atlasName_) + "\" cannot name a file beside the font: " +
                 std::string(refusal));
    font->lineHeight_ = readNumber(required(root, "lineHeight"), 1, kMaxMetric);
    // The line height just read is the upper bound here, so these two reads must stay in this
    // order.
    font->ascent_ = readNumber(required(root, "ascent"), 0, font->lineHeight_);
    JsonReader glyphs = required(root, "glyphs");
    if (glyphs.Size() == 0) glyphs.Fail("a bitmap font needs at least one glyph");
    for (std::size_t i = 0; i < glyphs.Size(); ++i) {
      char32_t c = readCharacter(required(glyphs[i], "char"));
      // emplace keeps the first entry and reports false for a repeated character, which is how
      // duplicates are found.
      if (!font->entries_.emplace(c, readEntry(glyphs[i])).second)
        glyphs[i]["char"].Fail("\"" + glyphs[i]["char"].String() + "\" is listed twice");
    }
    font->SetName(std::filesystem::path(file).stem().string());
  });
  return font;
}

std::unique_ptr<BitmapFont> BitmapFont::Load(const std::string& path) {
  std::unique_ptr<BitmapFont> font = Parse(readFile(path), path);
  // For a bare file name the parent path is empty, and the atlas is then looked up relative to the
  // working directory.
  std::string atlasPath = (std::filesystem::path(path).parent_path() / font->atlasName_).string();
  std::string png = readFile(atlasPath);
  auto atlas = std::make_unique<Texture2D>();
  atlas->SetName(font->atlasName_);
  if (!atlas->LoadImage(Reflect::Bytes(png.begin(), png.end())))
    throw AssetFormatError(path + ": atlas: \"" + font->atlasName_ + "\" is not a PNG image");
  font->SetAtlas(std::move(atlas), path);
  return font;
}

void BitmapFont::SetAtlas(std::unique_ptr<Texture2D> atlas, const std::string& file) {
  // The whole table is tested before the move, so a throw leaves the previous atlas in place. In
  // an atlas 256 wide, x 246 with width 10 ends at 256 and passes; x 250 ends at 260 and throws.
  for (const auto& [c, e] : entries_)
    if (e.rect.xMax() > static_cast<float>(atlas->width()) || e.rect.yMax() > static_cast<float>(atlas->height()))
      throw AssetFormatError(file + ": glyphs: " + fmt::format("U+{:04X}", static_cast<std::uint32_t>(c)) + " lies outside the atlas of " +
                             std::to_string(atlas->width()) + "x" + std::to_string(atlas->height()));
  atlas_ = std::move(atlas);
}

// A size of 0 or less means the font's own size, scale 1. With a font size of 32, asking for 16
// gives 0.5.
float BitmapFont::Scale(int size) const { return size > 0 ? static_cast<float>(size) / static_cast<float>(fontSize()) : 1; }

float BitmapFont::Ascent(int size) { return ascent_ * Scale(size); }

float BitmapFont::LineHeight(int size) { return lineHeight_ * Scale(size); }

std::optional<FontGlyph> BitmapFont::Glyph(char32_t character, int size, float) {
  auto found = entries_.find(character);
  if (found == entries_.end()) return std::nullopt;
  const Entry& e = found->second;
  float s = Scale(size);
  FontGlyph glyph;
  glyph.advance = e.advance * s;
  // With no atlas or an empty rectangle (a space) the advance is kept and page stays -1, so the
  // pen moves and nothing is drawn. This also guards the divisions below.
  if (atlas_ == nullptr || e.rect.width == 0 || e.rect.height == 0) return glyph;
  float w = static_cast<float>(atlas_->width()), h = static_cast<float>(atlas_->height());
  glyph.page = 0;
  // The table counts y down from the top, uv counts up from the bottom. In an atlas 256 high, a
  // rectangle at y 0 with height 32 gets v = (256 - 32) / 256 = 0.875 and height 0.125, the
  // topmost strip.
  glyph.uv = {e.rect.x / w, (h - e.rect.yMax()) / h, e.rect.width / w, e.rect.height / h};
  // The box starts at its bottom edge: bearingY 20 and height 24 put it at -4, four pixels below
  // the baseline at scale 1.
  glyph.box = {e.bearingX * s, (e.bearingY - e.rect.height) * s, e.rect.width * s, e.rect.height * s};
  return glyph;
}

// Null until an atlas is set, in step with pageCount returning 0.
Texture* BitmapFont::Page(int index) { return index == 0 ? atlas_.get() : nullptr; }

void BitmapFont::Bind(Reflect::ClassBuilder<BitmapFont>& b) {
  b.Property("atlas", &BitmapFont::atlas).Property("atlasName", &BitmapFont::atlasName);
}

}  // namespace Engine
