/*
 * Looks up the MeshFilter beside it on every call, so a mesh swapped there shows in the next
 * bounds or draw without any notice.
 */
#include "engine/camera/MeshRenderer.h"

#include <glm/common.hpp>

#include "engine/camera/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"

namespace Engine {

Mesh* MeshRenderer::mesh() const {
  if (gameObject() == nullptr) return nullptr;
  MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
  return filter == nullptr ? nullptr : filter->sharedMesh();
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  // Without vertices the bounds shrink to a point at the transform's position, and front() below
  // is never called on an empty list.
  if (m == nullptr || m->vertices().empty()) return {transform() ? transform()->position() : Vector3(0), Vector3(0)};
  Vector3 lo = m->vertices().front(), hi = lo;
  for (const Vector3& v : m->vertices()) lo = glm::min(lo, v), hi = glm::max(hi, v);
  // Centre and half size: corners (0,0,0) and (2,4,0) give (1,2,0) and (1,2,0), then moved into
  // world space.
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}.Transformed(transform()->localToWorldMatrix());
}

Render::Id MeshRenderer::NativeMesh() {
  Mesh* m = mesh();
  // Zero tells Renderer::Draw to skip the draw.
  return m == nullptr ? 0 : m->NativeMesh();
}

void MeshRenderer::Bind(Reflect::ClassBuilder<MeshRenderer>&) {}

}  // namespace Engine
