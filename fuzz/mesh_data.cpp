// A mesh as scripts build it: vertices, normals, uvs, colours, triangle
// indices and bone weights with bind poses, of any counts and values, then
// the check a draw makes before skinning and the device copy. A mesh the
// check lets pass must be safe to skin and copy: every attribute list empty
// or one per vertex, whole triangles, every index a vertex, every weighted
// bone index a bind pose and every weight a number of 0 or more. The first
// four bytes choose the counts; with the first byte's top bit set a fifth
// chooses the bone weights and bind poses; the rest are the indices, which
// the bone weights reuse.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "game/ClientLayers.h"
#include "engine/graphics/Mesh.h"

namespace {

// None, one per vertex, or a count of its own: the three cases the check tells apart.
std::size_t countOf(std::uint8_t choice, std::size_t vertices) {
  switch (choice % 3) {
    case 0: return 0;
    case 1: return vertices;
    default: return choice / 3 % 40;
  }
}

float weightOf(int value) {
  switch (static_cast<unsigned>(value) % 5) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -0.5f;
    case 3: return std::numeric_limits<float>::quiet_NaN();
    default: return 0.25f;
  }
}

std::vector<Engine::BoneWeight> boneWeights(std::size_t count, const std::vector<int>& values) {
  std::vector<Engine::BoneWeight> weights(count);
  if (values.empty()) return weights;
  std::size_t at = 0;
  auto next = [&] { return values[at++ % values.size()]; };
  for (Engine::BoneWeight& w : weights) {
    w.boneIndex0 = next() % 6 - 1, w.weight0 = weightOf(next());
    w.boneIndex1 = next() % 6 - 1, w.weight1 = weightOf(next());
    w.boneIndex3 = next(), w.weight3 = weightOf(next());
  }
  return weights;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  if (size < 4) return 0;
  std::size_t n = data[0] % 40;
  std::size_t normals = countOf(data[1], n), uv = countOf(data[2], n), colors = countOf(data[3], n);
  bool skinned = (data[0] & 0x80) != 0 && size >= 5;
  std::size_t header = skinned ? 5 : 4;
  std::size_t weights = skinned ? countOf(data[4], n) : 0, poses = skinned ? data[4] >> 6 : 0;
  std::vector<int> triangles((size - header) / sizeof(int));
  if (!triangles.empty()) std::memcpy(triangles.data(), data + header, triangles.size() * sizeof(int));

  Engine::Mesh mesh;
  mesh.SetVertices(std::vector<Engine::Vector3>(n, Engine::Vector3(1, 2, 3)));
  mesh.SetNormals(std::vector<Engine::Vector3>(normals, Engine::Vector3(0, 0, -1)));
  mesh.SetUv(std::vector<Engine::Vector2>(uv, Engine::Vector2(0.5f, 0.5f)));
  mesh.SetColors(std::vector<Engine::Color>(colors, Engine::Color::white()));
  mesh.SetTriangles(triangles);
  mesh.SetBoneWeights(boneWeights(weights, triangles));
  mesh.SetBindposes(std::vector<Engine::Matrix4x4>(poses, Engine::Matrix4x4(1)));
  if (!mesh.Problem().empty()) return 0;
  for (std::size_t count : {normals, uv, colors, weights})
    if (count != 0 && count != n) std::abort();
  if (triangles.size() % 3 != 0) std::abort();
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= n) std::abort();
  for (const Engine::BoneWeight& w : mesh.boneWeights())
    for (int k = 0; k < 4; ++k) {
      if (!(w.weight(k) >= 0)) std::abort();
      if (w.weight(k) > 0 && (w.boneIndex(k) < 0 || static_cast<std::size_t>(w.boneIndex(k)) >= poses)) std::abort();
    }
  return 0;
}
