#pragma once
// The mesh a game object's MeshRenderer draws. Object templates name one of
// the primitive meshes by its type ("primitive": "Cube").
#include "engine/core/Component.h"
#include "engine/graphics/PrimitiveType.h"
#include "reflect/Handle.h"

namespace Engine {

class Mesh;

class MeshFilter : public Component {
  REFLECT_CLASS(MeshFilter, Component)
 public:
  Mesh* sharedMesh() const;
  void SetSharedMesh(Mesh* mesh);
  PrimitiveType primitive() const { return primitive_; }
  void SetPrimitive(PrimitiveType type);

  static void Bind(Reflect::ClassBuilder<MeshFilter>& b);

 private:
  Reflect::Handle<Mesh> mesh_;
  PrimitiveType primitive_ = PrimitiveType::Quad;
};

}  // namespace Engine
