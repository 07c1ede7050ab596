#pragma once
// Settings of the whole toolkit: the default font's name, the default click
// sound of buttons (a "ui://" URL, empty: none) and the hook that plays UI
// sounds. Until an audio layer sets the hook, clicks are silent.
#include <functional>
#include <string>

#include "reflect/ClassBuilder.h"

namespace UIKit {

class UIConfig {
 public:
  static inline std::string defaultFont;
  static inline std::string buttonSound;
  static inline float buttonSoundVolumeScale = 1;
  // Called with a sound item's URL and a volume.
  static inline std::function<void(const std::string& url, float volume)> playSound;

  static void PlaySound(const std::string& url, float volume);

  static void Bind(Reflect::ClassBuilder<UIConfig>& b);
};

}  // namespace UIKit
