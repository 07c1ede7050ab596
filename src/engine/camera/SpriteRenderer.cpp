/*
 * Keeps a four-vertex rectangle in step with the sprite, tint and scale. The setters only raise
 * `changed_`, and NativeMesh rebuilds the rectangle on the next draw, so several changes cost one
 * rebuild. The sprite itself reaches the material in drawMaterial, on each call.
 */
#include "engine/camera/SpriteRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() : mesh_(std::make_unique<Mesh>()) {}

SpriteRenderer::~SpriteRenderer() = default;

Texture2D* SpriteRenderer::sprite() const { return sprite_.Get(); }

void SpriteRenderer::SetSprite(Texture2D* sprite) {
  sprite_ = sprite;
  changed_ = true;
}

void SpriteRenderer::SetColor(const Color& color) {
  color_ = color;
  changed_ = true;
}

void SpriteRenderer::SetPixelsPerUnit(float value) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(value > 0)) throw std::invalid_argument("SpriteRenderer.pixelsPerUnit must be above 0, got " + std::to_string(value));
  pixelsPerUnit_ = value;
  changed_ = true;
}

// A texture 256 wide at 100 pixels per unit gives 1.28. Both bounds and the mesh use this, so they
// agree on the size.
Vector3 SpriteRenderer::halfSize() const {
  Texture2D* s = sprite();
  if (s == nullptr) return Vector3(0);
  return {s->width() / pixelsPerUnit_ / 2, s->height() / pixelsPerUnit_ / 2, 0};
}

Material* SpriteRenderer::drawMaterial() {
  if (sprite() == nullptr) return nullptr;
  Material* m = nullptr;
  if (sharedMaterial() != nullptr) {
    // The renderer's own copy, because setting the texture on the shared material would change
    // what its other users draw.
    m = material();
  } else {
    if (default_ == nullptr) default_ = std::make_unique<Material>(Shader::Find("UI/Default"));
    m = default_.get();
  }
  m->SetMainTexture(sprite());
  return m;
}

Bounds SpriteRenderer::bounds() const {
  return Bounds{Vector3(0), halfSize()}.Transformed(transform() ? transform()->localToWorldMatrix() : Matrix4x4(1));
}

Render::Id SpriteRenderer::NativeMesh() {
  if (changed_) {
    Vector3 h = halfSize();
    mesh_->SetVertices({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
    mesh_->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh_->SetColors(std::vector<Color>(4, color_));
    mesh_->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    // Two triangles that share the diagonal from corner 0 to corner 2, both wound the same way.
    mesh_->SetTriangles({0, 1, 2, 0, 2, 3});
    changed_ = false;
  }
  return mesh_->NativeMesh();
}

void SpriteRenderer::Bind(Reflect::ClassBuilder<SpriteRenderer>& b) {
  b.Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
      .Property("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit, &SpriteRenderer::SetPixelsPerUnit);
}

}  // namespace Engine
