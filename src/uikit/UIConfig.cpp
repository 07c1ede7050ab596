/*
 * Forwards UI sounds to the playSound hook, doing nothing for an empty URL or an unset hook, and
 * exposes the static settings to reflection.
 */
#include "uikit/UIConfig.h"

namespace UIKit {

void UIConfig::PlaySound(const std::string& url, float volume) {
  if (!url.empty() && playSound) playSound(url, volume);
}

void UIConfig::Bind(Reflect::ClassBuilder<UIConfig>& b) {
  b.StaticField("defaultFont", &UIConfig::defaultFont)
      .StaticField("buttonSound", &UIConfig::buttonSound)
      .StaticField("buttonSoundVolumeScale", &UIConfig::buttonSoundVolumeScale);
}

}  // namespace UIKit
