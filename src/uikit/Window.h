#pragma once
// A component shown on the root above the others: Show adds it to the root
// (on top), Hide takes it away without disposing it.
#include "uikit/GComponent.h"

namespace UIKit {

class Window : public GComponent {
  REFLECT_CLASS(Window, GComponent)
 public:
  GComponent* contentPane() const { return contentPane_; }
  // The pane becomes the window's only child, and the window takes its size.
  void SetContentPane(GComponent* pane);
  void Show();
  void Hide();
  bool isShowing() const;
  void BringToFront();
  // In the middle of the root.
  void Center();

  static void Bind(Reflect::ClassBuilder<Window>& b);

 private:
  GComponent* contentPane_ = nullptr;
};

}  // namespace UIKit
