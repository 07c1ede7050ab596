#pragma once
// Draws a texture as a flat rectangle facing -z, centred on its object,
// pixelsPerUnit texels to a world unit, tinted by `color`. Without a shared
// material it draws through "UI/Default"; with one, through its own copy of
// it (the sprite becomes that copy's _MainTex).
#include <memory>

#include "engine/camera/Renderer.h"
#include "engine/math/Color.h"

namespace Engine {

class Mesh;
class Texture2D;

class SpriteRenderer : public Renderer {
  REFLECT_CLASS(SpriteRenderer, Renderer)
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Texture2D* sprite() const;
  void SetSprite(Texture2D* sprite);
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Throws std::invalid_argument for a value not above zero.
  void SetPixelsPerUnit(float value);

  Material* drawMaterial() override;
  Bounds bounds() const override;

  static void Bind(Reflect::ClassBuilder<SpriteRenderer>& b);

 protected:
  Render::Id NativeMesh() override;

 private:
  // The rectangle's half size in local units.
  Vector3 halfSize() const;

  Reflect::Handle<Texture2D> sprite_;
  Color color_{1, 1, 1, 1};
  float pixelsPerUnit_ = 100;
  std::unique_ptr<Mesh> mesh_;
  std::unique_ptr<Material> default_;
  bool changed_ = true;
};

}  // namespace Engine
