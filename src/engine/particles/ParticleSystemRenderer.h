#pragma once
// Draws the particles of the ParticleSystem on its object as quads facing
// the camera that draws them, each its particle's size across, coloured by
// its colour (start colour times colour over lifetime) in the vertex
// colours. Without a shared material it draws through "Particles/Additive".
#include <cstdint>
#include <memory>

#include "engine/camera/Renderer.h"

namespace Engine {

class Camera;
class Mesh;
class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
  REFLECT_CLASS(ParticleSystemRenderer, Renderer)
 public:
  ParticleSystemRenderer();
  ~ParticleSystemRenderer() override;

  Material* drawMaterial() override;
  Bounds bounds() const override;
  bool Draw(Material* material, int pass, const Matrix4x4& worldToClip) override;

  static void Bind(Reflect::ClassBuilder<ParticleSystemRenderer>& b);

 protected:
  Render::Id NativeMesh() override;

 private:
  ParticleSystem* system() const;
  // The quads for the camera drawing now; false when there are none.
  bool Build();

  std::unique_ptr<Mesh> mesh_;
  std::unique_ptr<Material> default_;
  // What the quads were made for: the particles' version, the camera's axes
  // and the object's place.
  std::uint64_t builtVersion_ = ~std::uint64_t{0};
  Vector3 builtRight_{0, 0, 0}, builtUp_{0, 0, 0};
  Matrix4x4 builtToWorld_{0};
  bool empty_ = true;
};

}  // namespace Engine
