#pragma once
// What every texture has: a size, filtering and wrapping, and a device
// texture to sample (none while rendering is off).
#include "engine/core/Object.h"
#include "engine/graphics/FilterMode.h"
#include "engine/graphics/TextureWrapMode.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Texture : public Object {
  REFLECT_CLASS(Texture, Object)
 public:
  Texture() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);

  // The device texture with its current contents; 0 while rendering is off.
  virtual Render::Id NativeTexture() { return 0; }

  static void Bind(Reflect::ClassBuilder<Texture>& b);

 protected:
  Render::Sampling sampling() const;
  // Applies the filter and wrap modes to `texture`.
  void ApplySampling(Render::Id texture, bool mipmaps) const;
  virtual void SamplingChanged() {}

  int width_ = 0;
  int height_ = 0;

 private:
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

}  // namespace Engine
