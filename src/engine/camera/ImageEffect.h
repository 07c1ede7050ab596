#pragma once
// A behaviour on a camera that post-processes what the camera drew: after the
// camera rendered, each enabled one gets the picture so far as `source` and
// must draw the result into `destination` (null: the screen). The effects of
// one camera run in component order, chained through temporary textures.
#include "engine/core/MonoBehaviour.h"

namespace Engine {

class RenderTexture;

class ImageEffect : public MonoBehaviour {
  REFLECT_CLASS(ImageEffect, MonoBehaviour)
 public:
  // Copies the picture unchanged.
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);

  static void Bind(Reflect::ClassBuilder<ImageEffect>& b);
};

}  // namespace Engine
