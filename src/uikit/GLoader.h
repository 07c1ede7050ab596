#pragma once
// Shows a picture by URL ("ui://package/image") or a texture given to it,
// stretched over its size.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/graphics/Texture.h"
#include "reflect/Handle.h"
#include "uikit/GObject.h"

namespace UIKit {

class GLoader : public GObject {
  REFLECT_CLASS(GLoader, GObject)
 public:
  const std::string& url() const { return url_; }
  // An unknown URL shows nothing.
  void SetURL(const std::string& value);
  std::string icon() const override { return url_; }
  void SetIcon(const std::string& value) override { SetURL(value); }
  Engine::Texture* texture() const { return texture_.Get(); }
  // Replaces what the URL showed; null shows nothing.
  void SetTexture(Engine::Texture* texture);
  Engine::Color color = Engine::Color::white();

  void Paint(Painter& painter, const Placement& toStage, float alpha) override;

  static void Bind(Reflect::ClassBuilder<GLoader>& b);

 private:
  std::string url_;
  Reflect::Handle<Engine::Texture> texture_;
  Engine::Rect uv_{0, 0, 1, 1};
};

}  // namespace UIKit
