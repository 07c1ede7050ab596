#pragma once
// Triangles with positions and optional normals, uvs and colours per vertex,
// and for skinning, a bone weight per vertex with the bind pose of each bone
// (the matrix from the mesh's space into the bone's at binding time).
// Front faces are wound clockwise as seen from the side they face. The device
// copy is made when the mesh is next drawn after a change.
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphics/BoneWeight.h"
#include "engine/graphics/PrimitiveType.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Mesh : public Object {
  REFLECT_CLASS(Mesh, Object)
 public:
  Mesh() = default;
  ~Mesh() override;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> triangles);
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> poses);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Empty when the mesh can be drawn, else what is wrong with it.
  std::string Problem() const;
  // The device mesh with the current contents; 0 while rendering is off.
  // Throws std::invalid_argument with Problem().
  Render::Id NativeMesh();

  // The shared primitive meshes: a 1x1 quad facing -z, a 10x10 plane facing
  // up, a unit cube, a sphere of radius 0.5, a capsule and a cylinder 2 high
  // with radius 0.5; all centred on the origin.
  static Mesh* Primitive(PrimitiveType type);

  static void Bind(Reflect::ClassBuilder<Mesh>& b);

 private:
  void Changed();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  Render::Id mesh_ = 0;
  bool changed_ = true;
};

}  // namespace Engine
