/*
 * Holds the mesh through a handle and lets it be set directly or by primitive type. Scripts reach
 * the same mesh as sharedMesh and mesh; neither makes a copy.
 */
#include "engine/camera/MeshFilter.h"

#include "engine/graphics/Mesh.h"

namespace Engine {

Mesh* MeshFilter::sharedMesh() const { return mesh_.Get(); }
void MeshFilter::SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

void MeshFilter::SetPrimitive(PrimitiveType type) {
  // Stores the type as well, so that primitive() can report it.
  primitive_ = type;
  mesh_ = Mesh::Primitive(type);
}

void MeshFilter::Bind(Reflect::ClassBuilder<MeshFilter>& b) {
  b.Property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh)
      .Property("mesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh)
      .Property("primitive", &MeshFilter::primitive, &MeshFilter::SetPrimitive);
}

}  // namespace Engine
