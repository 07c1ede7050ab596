/*
 * Checks the built-in meshes and the self-check of meshes as plain data, without a render device.
 * Each primitive is measured by its bounding box and its triangles are compared with their
 * normals. Problem returns an empty text for a mesh that can be drawn, and otherwise names the
 * faulty list and entry.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/graphics/Mesh.h"

namespace {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  for (Case c : {Case{PrimitiveType::Quad, {1, 1, 0}}, Case{PrimitiveType::Plane, {10, 0, 10}},
                 Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
                 Case{PrimitiveType::Capsule, {1, 2, 1}}, Case{PrimitiveType::Cylinder, {1, 2, 1}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Mesh* mesh = Mesh::Primitive(c.type);
    // Asking twice gives the same object, so a change made to a primitive would reach everyone who
    // uses it.
    ASSERT_EQ(mesh, Mesh::Primitive(c.type)) << "shared";
    EXPECT_EQ(mesh->Problem(), "");
    // The box starts inside out, so the first vertex sets both corners.
    Vector3 low(1e9f), high(-1e9f);
    for (const Vector3& v : mesh->vertices()) {
      low = glm::min(low, v);
      high = glm::max(high, v);
    }
    EXPECT_LT(glm::length(high - low - c.size), 1e-4f);
    // The sum of the corners is twice the centre, so it is zero for a mesh centred on the origin.
    EXPECT_LT(glm::length(high + low), 1e-4f) << "centred";
    const auto& p = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    for (std::size_t i = 0; i < t.size(); i += 3) {
      Vector3 a = p[t[i]], b = p[t[i + 1]], cc = p[t[i + 2]];
      Vector3 normal = n[t[i]];
      EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
      // Clockwise seen from the side the normal points to.
      ASSERT_GT(glm::dot(glm::cross(b - a, cc - a), normal), 0) << "triangle " << i / 3;
      // The flat shapes pass through the origin, so the direction from the centre to a triangle
      // says nothing about their outward side.
      if (c.type != PrimitiveType::Quad && c.type != PrimitiveType::Plane) {
        ASSERT_GT(glm::dot((a + b + cc) / 3.0f, normal), 0) << "triangle " << i / 3 << " faces inwards";
      }
    }
  }
}

TEST(MeshTest, ProblemsNameTheListAndTheEntry) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetTriangles({0, 1});
  EXPECT_EQ(mesh.Problem(), "triangles: 2 indices is not a multiple of 3");
  mesh.SetTriangles({0, 1, -1});
  EXPECT_EQ(mesh.Problem(), "triangles[2]: index -1 is not a vertex (3 vertices)");
  mesh.SetTriangles({0, 1, 2});
  mesh.SetUv({{0, 0}});
  EXPECT_EQ(mesh.Problem(), "uv: 1 for 3 vertices");
  // An empty list is allowed and means the mesh has no uv; a list that is present needs one entry
  // for each vertex.
  mesh.SetUv({});
  EXPECT_EQ(mesh.Problem(), "");
  EXPECT_EQ(mesh.NativeMesh(), 0u) << "nothing to make while rendering is off";
}

}  // namespace
