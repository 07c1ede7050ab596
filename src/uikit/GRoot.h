#pragma once
// The top of the UI tree, as big as the screen in UI units. Its touch
// target is the object under the stage's current touch (or pointer).
#include "uikit/GComponent.h"

namespace UIKit {

class Window;

class GRoot : public GComponent {
  REFLECT_CLASS(GRoot, GComponent)
 public:
  // Made on first use, with the stage.
  static GRoot& inst();
  static GRoot* instIfExists();
  static GRoot* instForScripts() { return &inst(); }

  GObject* touchTarget() const;
  float contentScaleFactor() const;
  // Follows the screen and the content scale factor.
  void FitScreen();
  void ShowWindow(Window* window);
  void HideWindow(Window* window);

  static void Bind(Reflect::ClassBuilder<GRoot>& b);
};

}  // namespace UIKit
