/*
 * Keeps the vertex data as separate arrays and turns them into one interleaved device mesh on
 * demand. The setters replace a whole array and mark the mesh as changed without checking
 * anything, so arrays may be set in any order and disagree in between. NativeMesh runs the checks
 * of Problem, uploads the data and keeps the resulting id until the next change or until the
 * device no longer has it.
 */
#include "engine/graphics/Mesh.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

Mesh::~Mesh() { Render::RenderDevice::DestroyMesh(mesh_); }

void Mesh::Changed() { changed_ = true; }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  boneWeights_ = std::move(weights);
  Changed();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> poses) {
  bindposes_ = std::move(poses);
  Changed();
}

std::string Mesh::Problem() const {
  std::size_t n = vertices_.size();
  // An empty array counts as absent and passes. Otherwise the count must match: 3 normals on 4
  // vertices give "normals: 3 for 4 vertices".
  auto sized = [n](std::size_t count, const char* what) -> std::string {
    if (count == 0 || count == n) return "";
    return std::string(what) + ": " + std::to_string(count) + " for " + std::to_string(n) + " vertices";
  };
  for (std::string p : {sized(normals_.size(), "normals"), sized(uv_.size(), "uv"), sized(colors_.size(), "colors"),
                        sized(boneWeights_.size(), "boneWeights")})
    if (!p.empty()) return p;
  for (std::size_t i = 0; i < boneWeights_.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      const BoneWeight& w = boneWeights_[i];
      std::string at = "boneWeights[" + std::to_string(i) + "]: ";
      if (!std::isfinite(w.weight(k)) || w.weight(k) < 0)
        return at + "weight" + std::to_string(k) + " must be a number of 0 or more";
      // The bone index matters only when its weight is above 0, so unused slots may hold any
      // index.
      if (w.weight(k) > 0 && (w.boneIndex(k) < 0 || static_cast<std::size_t>(w.boneIndex(k)) >= bindposes_.size()))
        return at + "boneIndex" + std::to_string(k) + " " + std::to_string(w.boneIndex(k)) + " has no bind pose (" +
               std::to_string(bindposes_.size()) + " bind poses)";
    }
  if (triangles_.size() % 3 != 0)
    return "triangles: " + std::to_string(triangles_.size()) + " indices is not a multiple of 3";
  // NativeMesh converts the indices to unsigned without a further check, so negative ones must be
  // caught here.
  for (std::size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] < 0 || static_cast<std::size_t>(triangles_[i]) >= n)
      return "triangles[" + std::to_string(i) + "]: index " + std::to_string(triangles_[i]) + " is not a vertex (" +
             std::to_string(n) + " vertices)";
  return "";
}

Render::Id Mesh::NativeMesh() {
  if (!Render::RenderDevice::IsOpen()) return 0;
  // An unchanged mesh is still uploaded again when its id is no longer live on the device.
  if (!changed_ && Render::RenderDevice::IsLive(mesh_)) return mesh_;
  std::string problem = Problem();
  // Throwing here leaves changed_ set, so the next call checks again, and the previous device mesh
  // is not touched.
  if (!problem.empty()) throw std::invalid_argument("Mesh '" + name() + "': " + problem);
  std::vector<float> data;
  data.reserve(vertices_.size() * Render::RenderDevice::kVertexFloats);
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    // Absent arrays get a fixed value per vertex: a normal towards -z, uv 0 and white. Indexing by
    // i is in range because Problem has matched the sizes.
    Vector3 n = normals_.empty() ? Vector3(0, 0, -1) : normals_[i];
    Vector2 t = uv_.empty() ? Vector2(0) : uv_[i];
    Color c = colors_.empty() ? Color::white() : colors_[i];
    const Vector3& p = vertices_[i];
    // Twelve floats per vertex in this order: position 3, normal 3, uv 2, colour 4. Bone weights
    // and bind poses are not part of the device data.
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
  }
  std::vector<std::uint32_t> indices(triangles_.begin(), triangles_.end());
  Render::RenderDevice::DestroyMesh(mesh_);
  mesh_ = Render::RenderDevice::CreateMesh(data, indices);
  changed_ = false;
  return mesh_;
}

void Mesh::Bind(Reflect::ClassBuilder<Mesh>& b) {
  b.Property("vertices", &Mesh::vertices, &Mesh::SetVertices)
      .Property("normals", &Mesh::normals, &Mesh::SetNormals)
      .Property("uv", &Mesh::uv, &Mesh::SetUv)
      .Property("colors", &Mesh::colors, &Mesh::SetColors)
      .Property("triangles", &Mesh::triangles, &Mesh::SetTriangles)
      .Property("boneWeights", &Mesh::boneWeights, &Mesh::SetBoneWeights)
      .Property("bindposes", &Mesh::bindposes, &Mesh::SetBindposes)
      .Property("vertexCount", &Mesh::vertexCount)
      .StaticMethod("Primitive", &Mesh::Primitive, {"type"});
}

}  // namespace Engine
