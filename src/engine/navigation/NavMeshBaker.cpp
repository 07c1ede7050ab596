/*
 * Gathers the meshes of a scene's sources into one world-space triangle list and hands it to
 * NavMeshData::Build. The lists of the geometry stay in step: three indices and one walkable flag
 * for each triangle. Sources without a mesh are passed over.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <stdexcept>

#include "engine/camera/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshSource.h"

namespace Engine {

std::unique_ptr<NavServer::NavMeshData> NavMeshBaker::Bake(const Scene& scene,
                                                           const NavServer::NavMeshBuildSettings& settings) {
  NavServer::NavMeshGeometry geometry;
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>()) {
      auto* filter = source->gameObject()->GetComponent<MeshFilter>();
      Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
      if (mesh == nullptr) continue;
      // A mesh's indices count from its own first vertex, so they are shifted past the vertices
      // gathered so far: after a mesh of 24 vertices, index 0 of the next becomes 24.
      const int base = static_cast<int>(geometry.vertices.size());
      const Matrix4x4 toWorld = source->transform()->localToWorldMatrix();
      for (const Vector3& v : mesh->vertices()) geometry.vertices.push_back(Matrix4x4Math::MultiplyPoint(toWorld, v));
      const std::vector<int>& triangles = mesh->triangles();
      // The bound drops an incomplete triangle at the end: 7 indices give two triangles.
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) geometry.indices.push_back(base + triangles[t + k]);
        geometry.walkable.push_back(source->walkable);
      }
    }
  }
  if (geometry.indices.empty())
    throw std::runtime_error("scene '" + scene.name() + "' has no NavMeshSource with a mesh to bake");
  return NavServer::NavMeshData::Build(geometry, settings);
}

}  // namespace Engine
