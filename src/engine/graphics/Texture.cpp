/*
 * Stores the filter and wrap modes and calls SamplingChanged after each change, so that a subclass
 * can pass them on to its device texture.
 */
#include "engine/graphics/Texture.h"

namespace Engine {

void Texture::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  SamplingChanged();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
  wrapMode_ = mode;
  SamplingChanged();
}

Render::Sampling Texture::sampling() const {
  // The casts carry the numeric values over, so each pair of enums must number its modes alike.
  return {static_cast<Render::Sampling::Filter>(filterMode_), static_cast<Render::Sampling::Wrap>(wrapMode_)};
}

void Texture::ApplySampling(Render::Id texture, bool mipmaps) const {
  Render::RenderDevice::SetSampling(texture, sampling(), mipmaps);
}

void Texture::Bind(Reflect::ClassBuilder<Texture>& b) {
  b.Property("width", &Texture::width)
      .Property("height", &Texture::height)
      .Property("filterMode", &Texture::filterMode, &Texture::SetFilterMode)
      .Property("wrapMode", &Texture::wrapMode, &Texture::SetWrapMode);
}

}  // namespace Engine
