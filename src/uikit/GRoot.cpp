/*
 * Gives access to the stage's root and sizes it to the screen. The instance, touch target and
 * scale factor are fetched from the stage and the content scaler rather than stored here, and
 * window calls pass on to the window itself.
 */
#include "uikit/GRoot.h"

#include "engine/device/Screen.h"
#include "uikit/Stage.h"
#include "uikit/UIContentScaler.h"
#include "uikit/Window.h"

namespace UIKit {

GRoot& GRoot::inst() { return Stage::inst().root(); }

GRoot* GRoot::instIfExists() {
  Stage* s = Stage::instIfExists();
  return s != nullptr ? &s->root() : nullptr;
}

GObject* GRoot::touchTarget() const { return Stage::inst().touchTarget(); }

float GRoot::contentScaleFactor() const { return UIContentScaler::scaleFactor(); }

void GRoot::FitScreen() {
  // The factor must be refreshed before it is read, or the size would follow the old one. A screen
  // 1920 wide at factor 1.5 makes the root 1280 wide.
  UIContentScaler::Refresh();
  float s = UIContentScaler::scaleFactor();
  SetSize(static_cast<float>(Engine::Screen::width()) / s, static_cast<float>(Engine::Screen::height()) / s);
}

void GRoot::ShowWindow(Window* window) {
  if (window != nullptr) window->Show();
}

void GRoot::HideWindow(Window* window) {
  if (window != nullptr) window->Hide();
}

void GRoot::Bind(Reflect::ClassBuilder<GRoot>& b) {
  b.StaticProperty("inst", &GRoot::instForScripts)
      .Property("touchTarget", &GRoot::touchTarget)
      .Property("contentScaleFactor", &GRoot::contentScaleFactor)
      .Method("ShowWindow", &GRoot::ShowWindow, {"window"})
      .Method("HideWindow", &GRoot::HideWindow, {"window"});
}

}  // namespace UIKit
