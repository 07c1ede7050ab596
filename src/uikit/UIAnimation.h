#pragma once
// Something the stage steps every frame while it runs (transitions, tweens),
// in unscaled time. It is stepped through a handle, so one destroyed
// meanwhile is simply dropped.
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"

namespace UIKit {

class UIAnimation : public Reflect::Object {
  REFLECT_CLASS(UIAnimation, Reflect::Object)
 public:
  // False once it has finished; it is then no longer stepped.
  virtual bool Step(float dt) = 0;

  static void Bind(Reflect::ClassBuilder<UIAnimation>& /*b*/) {}

 protected:
  // Starts stepping it from the next frame (once, however often asked).
  void Schedule();

 private:
  friend class Stage;
  bool scheduled_ = false;
};

}  // namespace UIKit
