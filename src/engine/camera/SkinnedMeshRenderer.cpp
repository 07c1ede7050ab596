/*
 * Bends a mesh by its bones on the CPU. Skin does the work and gives world-space positions and
 * normals; bounds boxes those positions, while NativeMesh takes them back into the renderer's
 * space and refills the mesh it owns for drawing. No skinning result is reused between calls, so
 * each call follows the bones' current poses and pays for the whole mesh again.
 */
#include "engine/camera/SkinnedMeshRenderer.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() : skinned_(std::make_unique<Mesh>()) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

Mesh* SkinnedMeshRenderer::sharedMesh() const { return mesh_.Get(); }
void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  out.reserve(bones_.size());
  for (const auto& bone : bones_) out.push_back(bone.Get());
  return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  bones_.assign(bones.begin(), bones.end());
}

Transform* SkinnedMeshRenderer::rootBone() const { return rootBone_.Get(); }
void SkinnedMeshRenderer::SetRootBone(Transform* bone) { rootBone_ = bone; }

void SkinnedMeshRenderer::Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
  Mesh* mesh = mesh_.Get();
  positions.clear();
  normals.clear();
  if (mesh == nullptr) return;
  std::string problem = mesh->Problem();
  if (!problem.empty()) throw std::invalid_argument("Mesh '" + mesh->name() + "': " + problem);
  Matrix4x4 own = transform()->localToWorldMatrix();
  const std::vector<BoneWeight>& weights = mesh->boneWeights();
  // Each entry starts as the renderer's own matrix, so a bind pose with no bone in the list, or
  // with a null one, keeps that fallback.
  std::vector<Matrix4x4> skinning(mesh->bindposes().size(), own);
  for (std::size_t b = 0; b < skinning.size() && b < bones_.size(); ++b)
    if (Transform* bone = bones_[b].Get()) skinning[b] = bone->localToWorldMatrix() * mesh->bindposes()[b];
  const std::vector<Vector3>& vertices = mesh->vertices();
  positions.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Matrix4x4 m(0.0f);
    float total = 0;
    if (!weights.empty())
      for (int k = 0; k < 4; ++k) {
        float w = weights[i].weight(k);
        if (w <= 0) continue;
        m += skinning[static_cast<std::size_t>(weights[i].boneIndex(k))] * w;
        total += w;
      }
    // Dividing by the total makes up for weights that do not add to 1: 0.5 and 0.25 count as 2/3
    // and 1/3. Without a positive weight, `m` is still all zeros and would collapse the vertex to
    // the origin.
    m = total > 0 ? m / total : own;
    positions.push_back(Vector3(m * Vector4(vertices[i], 1)));
    if (!mesh->normals().empty()) {
      // The 0 as fourth component keeps translation out of a direction.
      Vector3 n(m * Vector4(mesh->normals()[i], 0));
      float length = glm::length(n);
      normals.push_back(length > 0 ? n / length : n);
    }
  }
}

Bounds SkinnedMeshRenderer::bounds() const {
  std::vector<Vector3> positions, normals;
  // A mesh that cannot be drawn throws from NativeMesh, but here it only shrinks the box to a
  // point at the renderer's position, as an empty mesh does.
  try {
    Skin(positions, normals);
  } catch (const std::invalid_argument&) {
    positions.clear();
  }
  if (positions.empty()) return {transform() ? transform()->position() : Vector3(0), Vector3(0)};
  Vector3 lo = positions.front(), hi = lo;
  for (const Vector3& p : positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // Centre and half size: x from 1 to 5 gives 3 and 2.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Render::Id SkinnedMeshRenderer::NativeMesh() {
  Mesh* mesh = mesh_.Get();
  if (mesh == nullptr) return 0;
  std::vector<Vector3> positions, normals;
  Skin(positions, normals);
  // Drawn through the renderer's transform, so the skinned world positions go back into its space.
  Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  for (Vector3& p : positions) p = Vector3(toLocal * Vector4(p, 1));
  // Normals need the inverse transpose of the matrix used for positions. That matrix is
  // world-to-local, whose inverse is local-to-world, so transposing the latter is enough.
  Matrix4x4 normalToLocal = glm::transpose(transform()->localToWorldMatrix());
  for (Vector3& n : normals) {
    n = Vector3(normalToLocal * Vector4(n, 0));
    float length = glm::length(n);
    if (length > 0) n /= length;
  }
  skinned_->SetName(mesh->name() + " (Skinned)");
  skinned_->SetVertices(std::move(positions));
  skinned_->SetNormals(std::move(normals));
  skinned_->SetUv(mesh->uv());
  skinned_->SetColors(mesh->colors());
  skinned_->SetTriangles(mesh->triangles());
  return skinned_->NativeMesh();
}

void SkinnedMeshRenderer::Bind(Reflect::ClassBuilder<SkinnedMeshRenderer>& b) {
  b.Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
      .Property("bones", &SkinnedMeshRenderer::bones, &SkinnedMeshRenderer::SetBones)
      .Property("rootBone", &SkinnedMeshRenderer::rootBone, &SkinnedMeshRenderer::SetRootBone);
}

}  // namespace Engine
