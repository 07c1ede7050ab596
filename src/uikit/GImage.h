#pragma once
// A picture from a package atlas, stretched to its size; with a nine-slice
// grid its corners keep their size and the edges and middle stretch.
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/graphics/Texture2D.h"
#include "reflect/Handle.h"
#include "uikit/GObject.h"

namespace UIKit {

class PackageItem;

class GImage : public GObject {
  REFLECT_CLASS(GImage, GObject)
 public:
  // Shows the item's picture at its own size.
  void SetItem(const PackageItem& item);
  Engine::Texture2D* texture() const { return texture_.Get(); }
  Engine::Color color = Engine::Color::white();

  void Paint(Painter& painter, const Placement& toStage, float alpha) override;

  static void Bind(Reflect::ClassBuilder<GImage>& b);

  // Draws the texture's `uv` part over `rect` (stage pixels), nine-sliced by
  // `grid` (the middle cell in source pixels of a `source`-sized picture) when given.
  static void PaintSliced(Painter& painter, Engine::Texture2D* texture, const Engine::Rect& uv,
                          const std::optional<Engine::Rect>& grid, Engine::Vector2 source, const Engine::Rect& rect,
                          Engine::Vector2 stageScale, const Engine::Color& color);

 private:
  Reflect::Handle<Engine::Texture2D> texture_;
  Engine::Rect uv_{0, 0, 1, 1};
  std::optional<Engine::Rect> grid_;
  Engine::Vector2 source_{0, 0};
};

}  // namespace UIKit
