#pragma once
// Draws the mesh of its game object's MeshFilter.
#include "engine/camera/Renderer.h"

namespace Engine {

class Mesh;

class MeshRenderer : public Renderer {
  REFLECT_CLASS(MeshRenderer, Renderer)
 public:
  Bounds bounds() const override;

  static void Bind(Reflect::ClassBuilder<MeshRenderer>& b);

 protected:
  Render::Id NativeMesh() override;

 private:
  Mesh* mesh() const;
};

}  // namespace Engine
