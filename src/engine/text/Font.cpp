/*
 * Keeps the default font path and a process-wide map from path to default font, and measures text
 * by running the full layout. Changing the path affects later defaultFont calls only; fonts made
 * earlier stay in the map.
 */
#include "engine/text/Font.h"

#include <map>

#include "engine/log/Debug.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/text/DynamicFont.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

// A function-local static is made on first call, so it is ready even for other static
// initialisers.
std::string& defaultPathSetting() {
  static std::string path = Font::kDefaultPath;
  return path;
}

}  // namespace

Vector2 Font::Measure(const std::string& text, const TextStyle& style) { return TextLayout::Build(*this, text, style).size(); }

const std::string& Font::defaultPath() { return defaultPathSetting(); }

void Font::SetDefaultPath(std::string path) { defaultPathSetting() = std::move(path); }

Font* Font::defaultFont() {
  // Never destroyed, like the built-in textures: handles to a font made for
  // an earlier path stay good.
  static auto* fonts = new std::map<std::string, Font*>();
  // A reference to the map's slot, null for a new path. A failed load leaves it null, so the next
  // call tries again and logs again.
  Font*& font = (*fonts)[defaultPath()];
  if (font != nullptr) return font;
  try {
    font = new DynamicFont(defaultPath(), kDefaultSize);
  } catch (const AssetFormatError& e) {
    Debug::LogError(std::string("Font.defaultFont: ") + e.what());
  }
  return font;
}

void Font::Bind(Reflect::ClassBuilder<Font>& b) {
  b.Property("fontSize", &Font::fontSize)
      .Method("Measure", &Font::Measure, {"text", {"style", TextStyle{}}})
      .StaticProperty("defaultPath", &Font::defaultPath, &Font::SetDefaultPath)
      .StaticProperty("defaultFont", &Font::defaultFont);
}

}  // namespace Engine
