/*
 * Resolves a URL to a package image, or takes a texture directly, and paints it as one quad over
 * the object's box. Both setters write the texture and its uv together, since Paint uses them as a
 * pair.
 */
#include "uikit/GLoader.h"

#include "uikit/UIObjectFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Texture2D.h"
#include "uikit/PackageItem.h"
#include "uikit/Painter.h"
#include "uikit/UIPackage.h"

namespace UIKit {

void GLoader::SetURL(const std::string& value) {
  url_ = value;
  // Dropped before the lookup, so an unknown URL or an item that is not an image leaves nothing to
  // paint.
  texture_ = nullptr;
  uv_ = {0, 0, 1, 1};
  PackageItem* item = UIPackage::GetItemByURL(value);
  if (item != nullptr && item->type() == ItemType::Image) {
    texture_ = item->texture();
    uv_ = item->uv();
  }
}

void GLoader::SetTexture(Engine::Texture* texture) {
  texture_ = texture;
  // The region of an earlier package image would cut a piece out of this texture. The URL keeps
  // its last value.
  uv_ = {0, 0, 1, 1};
}

void GLoader::Paint(Painter& painter, const Placement& toStage, float alpha) {
  if (texture_.Get() == nullptr) return;
  Engine::Vector2 a = toStage.Apply({0, 0}), b = toStage.Apply({width(), height()});
  Engine::Color c = color;
  c.a *= alpha;
  painter.AddQuad({texture_.Get(), Painter::Kind::Image},
                  {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, uv_, c);
}

void GLoader::Bind(Reflect::ClassBuilder<GLoader>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GLoader>(); })
      .Property("url", &GLoader::url, &GLoader::SetURL)
      .Property("texture", &GLoader::texture, &GLoader::SetTexture)
      .Field("color", &GLoader::color);
}

}  // namespace UIKit
