#pragma once
// Draws a mesh bent by bones. Each vertex is placed by its bone weights: the
// weighted sum of (bone's local-to-world × the bone's bind pose) applied to
// it, so a mesh in its bind pose with its bones where they were bound draws
// as if unskinned. A weight whose bone is missing or destroyed follows the
// renderer's own transform; a mesh without bone weights draws unskinned at
// the renderer. The skinning is done on the CPU into a mesh of the renderer's
// space each time it draws; the GPU draws it as any other.
#include <memory>
#include <vector>

#include "engine/camera/Renderer.h"
#include "reflect/Handle.h"

namespace Engine {

class Mesh;
class Transform;

class SkinnedMeshRenderer : public Renderer {
  REFLECT_CLASS(SkinnedMeshRenderer, Renderer)
 public:
  SkinnedMeshRenderer();
  ~SkinnedMeshRenderer() override;

  Mesh* sharedMesh() const;
  void SetSharedMesh(Mesh* mesh);
  // Destroyed bones read as null.
  std::vector<Transform*> bones() const;
  void SetBones(const std::vector<Transform*>& bones);
  // The bone the hierarchy hangs from, for the scripts that walk it; the
  // bounds come from the skinned vertices themselves.
  Transform* rootBone() const;
  void SetRootBone(Transform* bone);

  // Around the skinned vertices, in world space.
  Bounds bounds() const override;

  static void Bind(Reflect::ClassBuilder<SkinnedMeshRenderer>& b);

 protected:
  Render::Id NativeMesh() override;

 private:
  // The vertices (and normals, when the mesh has them) as the bones place
  // them, in world space. Throws std::invalid_argument for a mesh that
  // cannot be drawn.
  void Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

  Reflect::Handle<Mesh> mesh_;
  std::vector<Reflect::Handle<Transform>> bones_;
  Reflect::Handle<Transform> rootBone_;
  std::unique_ptr<Mesh> skinned_;
};

}  // namespace Engine
