/*
 * Gives a collider its own copy of a mesh's triangles, which Place hands on together with the
 * transform's scale and pose. While no mesh is set, the MeshFilter's mesh is tried on attaching,
 * activation and enabling, before the base class reacts, so that HasShape already answers for it.
 */
#include "engine/physics/MeshCollider.h"

#include <stdexcept>

#include "engine/camera/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/ColliderPlacement.h"

namespace Engine {

Mesh* MeshCollider::sharedMesh() const { return mesh_.Get(); }

void MeshCollider::SetSharedMesh(Mesh* mesh) {
  std::shared_ptr<const CollisionServer::TriangleMesh> triangles;
  if (mesh != nullptr) {
    const std::vector<int>& indices = mesh->triangles();
    const int count = mesh->vertexCount();
    // Three indices make a triangle, so 7 of them are refused. All checks come before any member
    // changes, so a throw here leaves the former mesh in place.
    if (indices.empty() || indices.size() % 3 != 0)
      throw std::invalid_argument("MeshCollider: mesh '" + mesh->name() + "' has no whole triangles");
    for (int i : indices)
      if (i < 0 || i >= count)
        throw std::invalid_argument("MeshCollider: mesh '" + mesh->name() + "' has an index outside its vertices");
    // A fresh copy has a new address, and PhysicsWorld::Sync compares meshes by address, so
    // setting the same mesh again still replaces the shape.
    auto copy = std::make_shared<CollisionServer::TriangleMesh>();
    copy->vertices = mesh->vertices();
    copy->indices = indices;
    triangles = std::move(copy);
  }
  mesh_ = mesh;
  triangles_ = std::move(triangles);
  ShapeChanged();
  if (gameObject() != nullptr) Refresh();
}

void MeshCollider::TakeFilterMesh() {
  // A mesh already held wins over the filter's.
  if (mesh_ || gameObject() == nullptr) return;
  if (auto* filter = gameObject()->GetComponent<MeshFilter>(); filter != nullptr && filter->sharedMesh() != nullptr)
    SetSharedMesh(filter->sharedMesh());
}

void MeshCollider::Attached() {
  TakeFilterMesh();
  Collider::Attached();
}

void MeshCollider::HierarchyActivationChanged() {
  TakeFilterMesh();
  Collider::HierarchyActivationChanged();
}

void MeshCollider::EnabledChanged() {
  TakeFilterMesh();
  Collider::EnabledChanged();
}

Collider::Placement MeshCollider::Place() const {
  const Transform& t = *transform();
  Placement p;
  p.shape.kind = CollisionServer::ShapeKind::Mesh;
  p.shape.mesh = triangles_;
  p.shape.scale = t.lossyScale();
  p.position = t.position();
  p.rotation = t.rotation();
  return p;
}

void MeshCollider::Bind(Reflect::ClassBuilder<MeshCollider>& b) {
  b.Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh);
}

}  // namespace Engine
