#pragma once
// Fonts by name for the UI: engine fonts (dynamic or bitmap) registered
// under a name, bitmap fonts of packages under their item URL. A name that
// was never registered is the engine's default font, so the default font
// name of the configuration draws with it until a font takes that name.
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {
class Font;
}

namespace UIKit {

class FontManager {
 public:
  // The font is not owned; it must outlive its registration.
  static void RegisterFont(Engine::Font* font, const std::string& name);
  static void UnregisterFont(const std::string& name);
  static Engine::Font* GetFont(const std::string& name);
  // Only registered fonts: null for any other name.
  static Engine::Font* FindFont(const std::string& name);
  static void Clear();

  static void Bind(Reflect::ClassBuilder<FontManager>& b);
};

}  // namespace UIKit
