// The shared primitive meshes of Mesh::Primitive.
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/graphics/Mesh.h"

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles for one shape. The three vertex arrays grow together in Vertex,
// so they keep equal lengths, as Mesh::Problem demands.
struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  // Returns the index of the new vertex, for use in Triangle.
  int Vertex(Vector3 p, Vector3 n, Vector2 t) {
    positions.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(positions.size()) - 1;
  }

  // Wound clockwise as seen from the side the normals face (in these
  // coordinates that is the side cross(b - a, c - a) points to); a triangle
  // with no area is left out.
  void Triangle(int a, int b, int c) {
    Vector3 facing = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The length is twice the triangle's area. In the top ring of a sphere the vertices coincide,
    // so one of the two triangles in each quad there has no area and is dropped.
    if (glm::length(facing) < 1e-9f) return;
    // Callers may pass the corners in either order, since swapping two of them reverses the
    // winding. The normals of all three corners are summed so that curved surfaces are judged by
    // their average direction.
    if (glm::dot(facing, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  // A grid of rows x columns quads over vertices laid out row by row.
  void Grid(int first, int rows, int columns) {
    // Needs (rows + 1) * (columns + 1) vertices from first on, because neighbouring quads share
    // their corners.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // i and i + 1 are neighbours in one row, and adding columns + 1 steps to the next row. For
        // the quad (first 0, one row, one column) the triangles are 0, 2, 1 and 1, 2, 3.
        int i = first + r * (columns + 1) + c;
        Triangle(i, i + columns + 1, i + 1);
        Triangle(i + 1, i + columns + 1, i + columns + 2);
      }
  }

  // Moves the arrays out, so a Builder makes one mesh and is then spent.
  std::unique_ptr<Mesh> Build(const char* name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

std::unique_ptr<Mesh> quad() {
  Builder b;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) b.Vertex({x - 0.5f, y - 0.5f, 0}, {0, 0, -1}, {x, y});
  b.Grid(0, 1, 1);
  return b.Build("Quad");
}

std::unique_ptr<Mesh> plane() {
  Builder b;
  constexpr int kCells = 10;
  // 11 x 11 vertices one unit apart, with x and z from -5 to 5 and the uv running from 0 to 1 once
  // across the whole plane.
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.Vertex({x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / float(kCells), z / float(kCells)});
  b.Grid(0, kCells, kCells);
  return b.Build("Plane");
}

std::unique_ptr<Mesh> cube() {
  Builder b;
  const std::array<std::array<Vector3, 3>, 6> faces = {{// normal, then the face's u and v directions
                                                        {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
                                                        {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
                                                        {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
                                                        {{{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
                                                        {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
                                                        {{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}}};
  // Each face has four vertices of its own, 24 in all, because a corner shared between faces could
  // hold only one normal and one uv.
  for (const auto& [n, u, v] : faces) {
    int first = static_cast<int>(b.positions.size());
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) b.Vertex(0.5f * n + (i - 0.5f) * u + (j - 0.5f) * v, n, {i, j});
    b.Grid(first, 1, 1);
  }
  return b.Build("Cube");
}

// Rings of a sphere from the top down; `lift` moves a ring up or down (the
// capsule's two halves).
void sphereRings(Builder& b, int segments, const std::vector<std::pair<float, float>>& rings, float radius, float height) {
  for (std::size_t r = 0; r < rings.size(); ++r) {
    auto [polar, lift] = rings[r];
    // The last vertex of a ring repeats the position of the first, so that u can reach 1 at the
    // seam instead of running back to 0 within one quad.
    for (int s = 0; s <= segments; ++s) {
      float azimuth = 2 * kPi * s / segments;
      Vector3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      // The lift moves the position but not the normal. For the capsule, height 2 maps y from -1
      // to 1 onto v from 0 to 1.
      Vector3 p = radius * n + Vector3(0, lift, 0);
      b.Vertex(p, n, {s / float(segments), 0.5f + p.y / height});
    }
  }
  b.Grid(0, static_cast<int>(rings.size()) - 1, segments);
}

std::unique_ptr<Mesh> sphere() {
  Builder b;
  constexpr int kRings = 16;
  std::vector<std::pair<float, float>> rings;
  // Polar angles from 0 at the top to pi at the bottom: 17 rings of 25 vertices.
  for (int r = 0; r <= kRings; ++r) rings.emplace_back(kPi * r / kRings, 0.0f);
  sphereRings(b, 24, rings, 0.5f, 1.0f);
  return b.Build("Sphere");
}

std::unique_ptr<Mesh> capsule() {
  Builder b;
  constexpr int kHalfRings = 8;
  std::vector<std::pair<float, float>> rings;
  // The ring at pi / 2 appears in both halves, once lifted to y = 0.5 and once lowered to -0.5.
  // The quads between these two rings form the straight side, and radius plus lift puts the ends
  // at y = 1 and -1.
  for (int r = 0; r <= kHalfRings; ++r) rings.emplace_back(kPi / 2 * r / kHalfRings, 0.5f);
  for (int r = 0; r <= kHalfRings; ++r) rings.emplace_back(kPi / 2 + kPi / 2 * r / kHalfRings, -0.5f);
  sphereRings(b, 24, rings, 0.5f, 2.0f);
  return b.Build("Capsule");
}

std::unique_ptr<Mesh> cylinder() {
  Builder b;
  constexpr int kSegments = 24;
  // The side is two rings whose normals point outwards. The caps below need vertices of their own,
  // as their normals point along y.
  for (float y : {1.0f, -1.0f})
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * s / kSegments;
      Vector3 n(std::cos(a), 0, std::sin(a));
      b.Vertex(0.5f * n + Vector3(0, y, 0), n, {s / float(kSegments), (y + 1) / 2});
    }
  b.Grid(0, 1, kSegments);
  for (float y : {1.0f, -1.0f}) {
    Vector3 n(0, y, 0);
    int centre = b.Vertex(Vector3(0, y, 0), n, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
      float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
      int v0 = b.Vertex({0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
      int v1 = b.Vertex({0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
      // This order already suits the bottom cap; Triangle swaps it for the top one.
      b.Triangle(centre, v0, v1);
    }
  }
  return b.Build("Cylinder");
}

}  // namespace

// Builds a shape on first request and returns the same mesh afterwards. It is shared, so a change
// made through its setters shows for all users of that shape, and a caller must not delete it.
Mesh* Mesh::Primitive(PrimitiveType type) {
  // Made once and never destroyed, like the built-in textures.
  static std::array<Mesh*, 6> meshes{};
  // A negative value becomes a very large one in the cast, so this one test refuses both ends of
  // the range.
  if (static_cast<std::size_t>(type) >= meshes.size())
    throw std::invalid_argument("Mesh.Primitive: no primitive " + std::to_string(static_cast<int>(type)));
  // A reference into the array, so the assignments in the switch fill the cache slot.
  Mesh*& mesh = meshes[static_cast<std::size_t>(type)];
  if (mesh != nullptr) return mesh;
  switch (type) {
    case PrimitiveType::Sphere: mesh = sphere().release(); break;
    case PrimitiveType::Capsule: mesh = capsule().release(); break;
    case PrimitiveType::Cylinder: mesh = cylinder().release(); break;
    case PrimitiveType::Cube: mesh = cube().release(); break;
    case PrimitiveType::Plane: mesh = plane().release(); break;
    case PrimitiveType::Quad: mesh = quad().release(); break;
  }
  return mesh;
}

}  // namespace Engine
