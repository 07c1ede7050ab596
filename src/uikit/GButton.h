#pragma once
// A component that reacts to taps: its child "title" shows its text, its
// child "icon" (a loader) its icon, its controller "button" (if any) goes to
// page "down" while pressed and back to "up". A click plays its sound (the
// toolkit's default button sound unless it has its own) through the UI
// sound hook, then calls the click listeners.
#include <string>

#include "uikit/GComponent.h"

namespace UIKit {

class GButton : public GComponent {
  REFLECT_CLASS(GButton, GComponent)
 public:
  std::string text() const override;
  void SetText(const std::string& value) override;
  std::string icon() const override;
  void SetIcon(const std::string& value) override;
  std::string title() const { return text(); }

  // Empty: the toolkit's default.
  std::string sound;
  float soundVolumeScale = 1;

  // The sound a click plays now.
  std::string clickSound() const;
  // What the stage does on a tap's press and release.
  void SetPressed(bool pressed);
  void Clicked() override;

  static void Bind(Reflect::ClassBuilder<GButton>& b);
};

}  // namespace UIKit
