/*
 * Places a window on the shared root and sizes it to a content pane. Show adds it to GRoot, and
 * from then on the parent pointer alone says whether it is showing, so Hide and BringToFront do
 * nothing without one. Adding it again to its parent is what raises it.
 */
#include "uikit/Window.h"

#include "uikit/UIObjectFactory.h"

#include <cmath>

#include "uikit/GRoot.h"

namespace UIKit {

void Window::SetContentPane(GComponent* pane) {
  // A pane that has since moved to another parent is left alone there.
  if (contentPane_ != nullptr && contentPane_ != pane && contentPane_->parent() == this) RemoveChild(contentPane_, true);
  contentPane_ = pane;
  if (pane == nullptr) return;
  AddChild(pane);
  pane->SetPosition(0, 0);
  SetSize(pane->width(), pane->height());
}

void Window::Show() { GRoot::inst().AddChild(this); }

void Window::Hide() {
  if (parent() != nullptr) parent()->RemoveChild(this);
}

bool Window::isShowing() const { return parent() != nullptr; }

void Window::BringToFront() {
  if (parent() != nullptr) parent()->AddChild(this);
}

void Window::Center() {
  GRoot& root = GRoot::inst();
  SetPosition(std::round((root.width() - width()) / 2), std::round((root.height() - height()) / 2));
}

void Window::Bind(Reflect::ClassBuilder<Window>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<Window>(); })
      .Property("contentPane", &Window::contentPane, &Window::SetContentPane)
      .Property("isShowing", &Window::isShowing)
      .Method("Show", &Window::Show)
      .Method("Hide", &Window::Hide)
      .Method("BringToFront", &Window::BringToFront)
      .Method("Center", &Window::Center);
}

}  // namespace UIKit
