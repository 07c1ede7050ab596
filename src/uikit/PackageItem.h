#pragma once
// One item of a loaded package: its description, and for images the atlas
// texture and where the image lies in it.
#include <string>

#include "engine/math/Rect.h"
#include "uikit/PackageDescription.h"

namespace Engine {
class Texture2D;
}

namespace UIKit {

class UIPackage;

class PackageItem {
 public:
  PackageItem(UIPackage* owner, ItemDesc desc) : owner_(owner), desc_(std::move(desc)) {}

  UIPackage* owner() const { return owner_; }
  const ItemDesc& desc() const { return desc_; }
  ItemType type() const { return desc_.type; }
  const std::string& id() const { return desc_.id; }
  const std::string& name() const { return desc_.name; }
  // "ui://package/item name".
  std::string url() const;

  // Images: their atlas, or null when the atlas could not be loaded.
  Engine::Texture2D* texture() const { return texture_; }
  // In the atlas, 0..1 from the bottom-left corner.
  const Engine::Rect& uv() const { return uv_; }
  void SetTexture(Engine::Texture2D* texture, const Engine::Rect& uv) {
    texture_ = texture;
    uv_ = uv;
  }
  Engine::Vector2 size() const {
    return desc_.type == ItemType::Image ? Engine::Vector2{desc_.rect.width, desc_.rect.height} : desc_.size;
  }

 private:
  UIPackage* owner_;
  ItemDesc desc_;
  Engine::Texture2D* texture_ = nullptr;
  Engine::Rect uv_{0, 0, 1, 1};
};

}  // namespace UIKit
