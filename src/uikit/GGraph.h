#pragma once
// A plain rectangle of a colour, or a placeholder whose native display
// object (an object wrapper) shows an engine object in its place.
#include "engine/math/Color.h"
#include "reflect/Ref.h"
#include "uikit/GObject.h"
#include "uikit/GoWrapper.h"

namespace UIKit {

class GGraph : public GObject {
  REFLECT_CLASS(GGraph, GObject)
 public:
  // Transparent: a placeholder.
  Engine::Color color{1, 1, 1, 0};

  // The wrapper shown instead of the rectangle, or null.
  GoWrapper* displayObject() const { return native_.Get(); }
  void SetNativeObject(GoWrapper* wrapper) { native_ = Reflect::Ref<GoWrapper>(wrapper); }

  void Paint(Painter& painter, const Placement& toStage, float alpha) override;

  static void Bind(Reflect::ClassBuilder<GGraph>& b);

 private:
  Reflect::Ref<GoWrapper> native_;
};

}  // namespace UIKit
