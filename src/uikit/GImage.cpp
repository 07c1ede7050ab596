/*
 * Keeps a package item's texture, atlas region, grid and size, and turns them into painter quads.
 * SetItem fills the fields that Paint reads later. Paint maps the object's box to stage pixels,
 * folds the inherited alpha into the colour and hands over to the static PaintSliced, which emits
 * one quad without a grid and nine with one.
 */
#include "uikit/GImage.h"

#include <algorithm>

#include "engine/graphics/Texture2D.h"
#include "uikit/PackageItem.h"
#include "uikit/Painter.h"

namespace UIKit {

void GImage::SetItem(const PackageItem& item) {
  texture_ = item.texture();
  uv_ = item.uv();
  grid_ = item.desc().scale9;
  source_ = item.size();
  SetResourceURL(item.url());
  SetSize(source_.x, source_.y);
}

void GImage::Paint(Painter& painter, const Placement& toStage, float alpha) {
  // Two opposite corners are mapped and then sorted, so a negative scale still gives a rectangle
  // with positive width and height.
  Engine::Vector2 a = toStage.Apply({0, 0}), b = toStage.Apply({width(), height()});
  Engine::Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  Engine::Color c = color;
  c.a *= alpha;
  PaintSliced(painter, texture_.Get(), uv_, grid_, source_, rect, {std::abs(toStage.sx), std::abs(toStage.sy)}, c);
}

void GImage::PaintSliced(Painter& painter, Engine::Texture2D* texture, const Engine::Rect& uv,
                         const std::optional<Engine::Rect>& grid, Engine::Vector2 source, const Engine::Rect& rect,
                         Engine::Vector2 stageScale, const Engine::Color& color) {
  if (texture == nullptr) return;
  Painter::Key key{texture, Painter::Kind::Image};
  // The cells below divide by the source size, so an empty one takes the single quad too.
  if (!grid || source.x <= 0 || source.y <= 0) {
    painter.AddQuad(key, rect, uv, color);
    return;
  }
  // Columns and rows: source pixels, stage pixels; the outer cells keep their size
  // unless the picture is smaller than they are.
  float sx[4] = {0, grid->x, grid->xMax(), source.x};
  float sy[4] = {0, grid->y, grid->yMax(), source.y};
  auto edges = [](const float s[4], float size, float scale, float out[4]) {
    float lead = s[1] * scale, trail = (s[3] - s[2]) * scale;
    // Outer cells of 10 and 10 source pixels at scale 2 want 40; in a box of 30, fit is 0.75, each
    // becomes 15 and the middle is left with 0.
    float fit = lead + trail > size && lead + trail > 0 ? size / (lead + trail) : 1;
    out[0] = 0;
    out[1] = lead * fit;
    out[2] = size - trail * fit;
    out[3] = size;
  };
  float dx[4], dy[4];
  edges(sx, rect.width, stageScale.x, dx);
  edges(sy, rect.height, stageScale.y, dy);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      Engine::Rect cell{rect.x + dx[c], rect.y + dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
      // uv rows run up from the bottom, source rows down from the top.
      float u0 = uv.x + uv.width * sx[c] / source.x, u1 = uv.x + uv.width * sx[c + 1] / source.x;
      // With a uv of 0..1 and a source 30 tall, the top row 0..10 reads v from 2/3 to 1.
      float v1 = uv.yMax() - uv.height * sy[r] / source.y, v0 = uv.yMax() - uv.height * sy[r + 1] / source.y;
      painter.AddQuad(key, cell, {u0, v0, u1 - u0, v1 - v0}, color);
    }
}

void GImage::Bind(Reflect::ClassBuilder<GImage>& b) {
  b.Field("color", &GImage::color).Property("texture", &GImage::texture);
}

}  // namespace UIKit
