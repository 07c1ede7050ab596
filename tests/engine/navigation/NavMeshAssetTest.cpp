// The nav-mesh asset: what is written reads back the same, and a damaged
// asset is refused with the field that is wrong, never handed to Detour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshFormatError.h"

namespace {

using Engine::NavServer::NavMeshData;
using Engine::NavServer::NavMeshFormatError;

// Where the vertex count sits: after the tag, version, bounds, cell sizes,
// agent sizes and vertices per polygon.
constexpr std::size_t kVertexCountAt = 4 + 4 + 24 + 8 + 12 + 4;

// A flat 10 by 10 floor of two walkable triangles, with a sloping 2 by 2 quad over its middle
// marked as not walkable. Walkable holds one flag per triangle, so its length is a third of that
// of indices.
std::unique_ptr<NavMeshData> baked() {
  Engine::NavServer::NavMeshGeometry g;
  g.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}};
  g.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  g.walkable = {true, true, false, false};
  Engine::NavServer::NavMeshBuildSettings s;
  s.cellSize = 0.25f;
  return NavMeshData::Build(g, s);
}

// Copies through memcpy because the offset need not be aligned for a 32-bit read. Like the two
// writers below, it checks no bounds: the whole value must lie inside the string.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

void putU16(std::string& bytes, std::size_t at, std::uint16_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }
void putU32(std::string& bytes, std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }

// Comparing the bytes of a second Write covers each stored field at once. The sampled points then
// show that the mesh read back also answers queries as the baked one does.
TEST(NavMeshAsset, WhatIsWrittenReadsBackTheSame) {
  auto mesh = baked();
  std::string bytes = mesh->Write();
  auto read = NavMeshData::Read(bytes);
  EXPECT_EQ(read->polygonCount(), mesh->polygonCount());
  EXPECT_EQ(read->Write(), bytes);
  for (glm::vec3 p : {glm::vec3{3, 0.2f, 3}, glm::vec3{-4, 0, 2}}) {
    auto a = mesh->SamplePosition(p, 1), b = read->SamplePosition(p, 1);
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->x, b->x);
    EXPECT_FLOAT_EQ(a->z, b->z);
  }
  // The obstacle reaches 1 unit from the centre, so a search of 0.3 finds no mesh there.
  EXPECT_FALSE(read->SamplePosition({0, 0, 0}, 0.3f)) << "the obstacle's footprint";
}

TEST(NavMeshAsset, DamagedAssetsAreRefusedNamingTheField) {
  const std::string good = baked()->Write();
  const std::uint32_t vertexCount = u32At(good, kVertexCountAt);
  // The vertices follow their 4-byte count at six bytes each, so this offset depends on what the
  // bake produced and is computed from the good asset.
  const std::size_t polyCountAt = kVertexCountAt + 4 + vertexCount * 6;
  const std::size_t firstPolyAt = polyCountAt + 4;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* message;
  };
  // Each row damages one thing and gives a piece of the message it must cause. The cell size sits
  // at 32, after tag (4), version (4) and bounds (24). A polygon's vertex indices are 16 bits
  // wide: 0xfffe counts as an index and is out of range, while 0xffff in the second slot ends the
  // polygon there, leaving too few vertices. The huge counts must be refused as counts.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "file tag"},
      {"another tag", [](std::string& b) { b[0] = 'X'; }, "\"GNAV\""},
      {"a later version", [](std::string& b) { putU32(b, 4, 2); }, "version 2"},
      {"cut in the vertices", [](std::string& b) { b.resize(kVertexCountAt + 8); }, "vertices runs past the end"},
      {"cut at the end", [](std::string& b) { b.pop_back(); }, "detail triangles runs past the end"},
      {"a byte too many", [](std::string& b) { b.push_back(0); }, "bytes follow"},
      {"a huge vertex count", [](std::string& b) { putU32(b, kVertexCountAt, 0xffffffffu); }, "vertex count"},
      {"a huge polygon count", [=](std::string& b) { putU32(b, polyCountAt, 0x7fffffffu); }, "polygon count"},
      {"a negative cell size", [](std::string& b) {
         float f = -1;
         std::memcpy(b.data() + 32, &f, 4);
       }, "cell sizes"},
      {"a vertex index outside", [=](std::string& b) { putU16(b, firstPolyAt, 0xfffe); }, "names a vertex outside"},
      {"too few vertices in a polygon", [=](std::string& b) { putU16(b, firstPolyAt + 2, 0xffff); },
       "fewer than 3 vertices"},
      {"six vertices per polygon, claimed seven", [](std::string& b) { putU32(b, kVertexCountAt - 4, 7); },
       "vertices per polygon"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, so that damage does not add up.
    std::string bytes = good;
    c.damage(bytes);
    try {
      NavMeshData::Read(bytes);
      ADD_FAILURE() << c.what << ": read";
    } catch (const NavMeshFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      // Searching backwards from position 0 can only match at the start, so this checks the
      // prefix.
      EXPECT_EQ(std::string(e.what()).rfind("nav-mesh asset: ", 0), 0u);
    }
  }
}

// Changes one input at a time. Well-formed input that leaves nothing to walk on gives a
// runtime_error; malformed input gives an invalid_argument.
TEST(NavMeshAsset, BakingRefusesGeometryWithNothingToWalkOn) {
  Engine::NavServer::NavMeshGeometry g;
  Engine::NavServer::NavMeshBuildSettings s;
  EXPECT_THROW(NavMeshData::Build(g, s), std::runtime_error) << "empty";
  g.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  g.indices = {0, 1, 2};
  g.walkable = {false};
  EXPECT_THROW(NavMeshData::Build(g, s), std::runtime_error) << "obstacles only";
  g.walkable = {true};
  EXPECT_THROW(NavMeshData::Build(g, s), std::runtime_error) << "too small for the agent";
  // Three vertices allow indices 0 to 2. The valid list is put back afterwards, so that the last
  // check fails for its cell size alone.
  g.indices = {0, 1, 9};
  EXPECT_THROW(NavMeshData::Build(g, s), std::invalid_argument) << "an index outside";
  g.indices = {0, 1, 2};
  s.cellSize = 0;
  EXPECT_THROW(NavMeshData::Build(g, s), std::invalid_argument) << "no cell size";
}

}  // namespace
