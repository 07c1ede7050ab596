// `game-tool navmesh SCENE OUT` bakes the scene's own sources into an asset
// that reads back as the same nav mesh, with the scene's surface settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/navmesh/NavMeshData.h"
#include "support/GameToolProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(NavMeshCommand, BakesTheScenesSourcesIntoAnAssetThatReadsBack) {
  TestSupport::TempFolder dir;
  // The crate, a unit cube scaled by 2, 1, 2 and raised by 0.5, stands on the ground and covers x
  // and z from -1 to 1. It is a source too, but not walkable, so it cuts a hole into the mesh
  // instead of adding a surface.
  std::string scene = dir.Write("Yard.unity", R"({"name": "Yard", "objects": [
    {"name": "Ground", "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Plane"}},
                                      {"type": "Engine.NavMeshSource"}]},
    {"name": "Crate", "transform": {"position": [0, 0.5, 0], "scale": [2, 1, 2]},
     "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Cube"}},
                    {"type": "Engine.NavMeshSource", "fields": {"walkable": false}}]},
    {"name": "Navigation", "components": [{"type": "Engine.NavMeshSurface",
                                           "fields": {"agentRadius": 0.25, "cellSize": 0.25, "navMeshData": "Yard.bytes"}}]}]})");
  fs::path out = dir.Path() / "Yard.bytes";
  auto run = TestSupport::GameToolProcess::Run({"navmesh", scene, out.string()}, dir.Path() / "err");
  // Nothing below makes sense without the baked file, so a failed run stops the test here and
  // shows the tool's error output.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("polygons"), std::string::npos) << run.out;
  std::ifstream in(out, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto mesh = Engine::NavServer::NavMeshData::Read(bytes);
  EXPECT_FLOAT_EQ(mesh->agentRadius(), 0.25f);
  // The point (3, 0, 3) is open ground, well away from the crate.
  EXPECT_TRUE(mesh->SamplePosition({3, 0, 3}, 0.2f).has_value());
  // From the origin the nearest edge of the hole is at least 1 away, so a search of 0.5 must find
  // nothing.
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.5f).has_value()) << "under the crate";
}

TEST(NavMeshCommand, ASceneWithNothingToWalkOnFailsAndWritesNothing) {
  TestSupport::TempFolder dir;
  // The rock has a mesh but no NavMeshSource, and a mesh alone does not count as something to
  // bake.
  std::string scene = dir.Write("Bare.unity", R"({"name": "Bare", "objects": [
    {"name": "Rock", "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Cube"}}]}]})");
  fs::path out = dir.Path() / "Bare.bytes";
  auto run = TestSupport::GameToolProcess::Run({"navmesh", scene, out.string()}, dir.Path() / "err");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("no NavMeshSource"), std::string::npos) << run.err;
  // A failed bake must not leave an empty or partial asset that a later step could take for a
  // result.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
