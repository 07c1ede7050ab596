/*
 * Finds engine fonts by name in one table shared by all callers. The table holds handles and owns
 * no font; GetFont builds on FindFont and adds the default font as fallback.
 */
#include "uikit/FontManager.h"

#include <map>

#include "engine/text/Font.h"
#include "reflect/Handle.h"

namespace UIKit {
namespace {

// Being a local static, the table is built on first use, whatever the order in which other statics
// are set up.
std::map<std::string, Reflect::Handle<Engine::Font>>& fonts() {
  static std::map<std::string, Reflect::Handle<Engine::Font>> all;
  return all;
}

}  // namespace

void FontManager::RegisterFont(Engine::Font* font, const std::string& name) {
  // Registering null frees the name, so GetFont gives the default font for it again.
  if (font == nullptr) return UnregisterFont(name);
  fonts()[name] = font;
}

void FontManager::UnregisterFont(const std::string& name) { fonts().erase(name); }

Engine::Font* FontManager::FindFont(const std::string& name) {
  auto it = fonts().find(name);
  // A registered name gives null too when its handle reads null.
  return it != fonts().end() ? it->second.Get() : nullptr;
}

Engine::Font* FontManager::GetFont(const std::string& name) {
  Engine::Font* f = FindFont(name);
  return f != nullptr ? f : Engine::Font::defaultFont();
}

void FontManager::Clear() { fonts().clear(); }

void FontManager::Bind(Reflect::ClassBuilder<FontManager>& b) {
  b.StaticMethod("RegisterFont", &FontManager::RegisterFont, {"font", "name"})
      .StaticMethod("UnregisterFont", &FontManager::UnregisterFont, {"name"})
      .StaticMethod("GetFont", &FontManager::GetFont, {"name"})
      .StaticMethod("FindFont", &FontManager::FindFont, {"name"});
}

}  // namespace UIKit
