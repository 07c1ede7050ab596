/*
 * Supplies the behaviour of effects that do not override OnRenderImage: a plain blit, so the next
 * one still gets a picture.
 */
#include "engine/camera/ImageEffect.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace Engine {

void ImageEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  Graphics::Blit(source, destination);
}

void ImageEffect::Bind(Reflect::ClassBuilder<ImageEffect>& b) {
  b.Method("OnRenderImage", &ImageEffect::OnRenderImage, {"source", "destination"});
}

}  // namespace Engine
