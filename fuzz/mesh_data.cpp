// A mesh as scripts build it: vertices, normals, uvs, colours and triangle
// indices of any counts and values, then the check a draw makes before the
// device copy. A mesh the check lets pass must be safe to copy: every
// attribute list empty or one per vertex, whole triangles, every index a
// vertex. The first four bytes choose the counts, the rest are the indices.
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  if (size < 4) return 0;
  std::size_t n = data[0] % 40;
  std::size_t normals = countOf(data[1], n), uv = countOf(data[2], n), colors = countOf(data[3], n);
  std::vector<int> triangles((size - 4) / sizeof(int));
  if (!triangles.empty()) std::memcpy(triangles.data(), data + 4, triangles.size() * sizeof(int));

  Engine::Mesh mesh;
  mesh.SetVertices(std::vector<Engine::Vector3>(n, Engine::Vector3(1, 2, 3)));
  mesh.SetNormals(std::vector<Engine::Vector3>(normals, Engine::Vector3(0, 0, -1)));
  mesh.SetUv(std::vector<Engine::Vector2>(uv, Engine::Vector2(0.5f, 0.5f)));
  mesh.SetColors(std::vector<Engine::Color>(colors, Engine::Color::white()));
  mesh.SetTriangles(triangles);
  if (!mesh.Problem().empty()) return 0;
  for (std::size_t count : {normals, uv, colors})
    if (count != 0 && count != n) std::abort();
  if (triangles.size() % 3 != 0) std::abort();
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= n) std::abort();
  return 0;
}
