/*
 * Draws either the native wrapper or, without one, a single quad of the white texture tinted with
 * the colour.
 */
#include "uikit/GGraph.h"

#include "uikit/UIObjectFactory.h"

#include <algorithm>

#include "engine/graphics/Texture2D.h"
#include "uikit/Painter.h"

namespace UIKit {

void GGraph::Paint(Painter& painter, const Placement& toStage, float alpha) {
  // The wrapper wins over the colour and gets this object's size.
  if (native_) {
    native_->Paint(painter, toStage, width(), height());
    return;
  }
  if (color.a <= 0) return;
  // Places two opposite corners on the stage; min and abs keep the size positive if the placement
  // flips an axis: x of 30 and 10 gives left 10, width 20.
  Engine::Vector2 a = toStage.Apply({0, 0}), b = toStage.Apply({width(), height()});
  Engine::Color c = color;
  c.a *= alpha;
  painter.AddQuad({Engine::Texture2D::whiteTexture(), Painter::Kind::Image},
                  {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, {0, 0, 1, 1}, c);
}

void GGraph::Bind(Reflect::ClassBuilder<GGraph>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GGraph>(); })
      .Field("color", &GGraph::color)
      .Property("displayObject", &GGraph::displayObject)
      .Method("SetNativeObject", &GGraph::SetNativeObject, {"wrapper"});
}

}  // namespace UIKit
