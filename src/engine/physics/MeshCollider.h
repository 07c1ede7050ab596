#pragma once
// The triangles of a mesh: `sharedMesh`, or else the MeshFilter's mesh of the
// object when the collider enters the world. Its triangles are read when the
// mesh is set; later edits of the mesh need it set again.
#include <memory>

#include "engine/physics/Collider.h"
#include "reflect/Handle.h"

namespace Engine {

class Mesh;

class MeshCollider : public Collider {
  REFLECT_CLASS(MeshCollider, Collider)
 public:
  Mesh* sharedMesh() const;
  // Throws std::invalid_argument for a mesh without triangles or with an
  // index outside its vertices.
  void SetSharedMesh(Mesh* mesh);

  static void Bind(Reflect::ClassBuilder<MeshCollider>& b);

 protected:
  Placement Place() const override;
  bool HasShape() const override { return triangles_ != nullptr; }
  void Attached() override;
  void HierarchyActivationChanged() override;
  void EnabledChanged() override;

 private:
  void TakeFilterMesh();

  Reflect::Handle<Mesh> mesh_;
  std::shared_ptr<const CollisionServer::TriangleMesh> triangles_;
};

}  // namespace Engine
