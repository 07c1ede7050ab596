#pragma once
// Shows an engine object inside a graph: its renderers are drawn where the
// graph is, in the UI's drawing order, one world unit to one UI unit, y up
// as in the world (the object's origin at the graph's centre). The wrapper
// does not own its target. Stencil support, the rendering order and the
// render queue are kept for the code that sets them; the engine's renderer
// has no clipping, so a wrapped object is not cut at the graph's edges.
#include "engine/core/GameObject.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"


namespace UIKit {

class Painter;
struct Placement;

class GoWrapper : public Reflect::RefCounted {
  REFLECT_CLASS(GoWrapper, Reflect::RefCounted)
 public:
  GoWrapper() = default;
  explicit GoWrapper(Engine::GameObject* target) : target_(target) {}

  Engine::GameObject* wrapTarget() const { return target_.Get(); }
  void SetWrapTarget(Engine::GameObject* target) { target_ = target; }

  bool supportStencil = false;
  int renderingOrder = 0;
  int renderQueue = 3000;

  // Draws the target's active renderers over a `width` x `height` area.
  void Paint(Painter& painter, const Placement& toStage, float width, float height) const;

  static void Bind(Reflect::ClassBuilder<GoWrapper>& b);

 private:
  Reflect::Handle<Engine::GameObject> target_;
};

}  // namespace UIKit
