/*
 * Makes a nav mesh at Awake and gives it to NavMeshWorld with this surface as its owner. A named
 * asset is tried first and BuildNavMesh is the fallback, so a missing or unreadable asset costs a
 * logged error and a bake. OnDestroy and the destructor both call ClearMesh, which does nothing
 * once this surface no longer owns the mesh.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Engine {
namespace {

// A function-local static is initialized on first use, so the switch can be set before any surface
// exists, whatever the order of static initialization.
bool& buildOnLoad() {
  static bool value = true;
  return value;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() { NavMeshWorld::ClearMesh(this); }

NavServer::NavMeshBuildSettings NavMeshSurface::settings() const {
  NavServer::NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.agentSlope = agentSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  return s;
}

bool NavMeshSurface::BuildNavMesh() {
  try {
    // If Bake throws, SetMesh is never reached and the mesh in use stays.
    NavMeshWorld::SetMesh(NavMeshBaker::Bake(*gameObject()->scene(), settings()), this);
    return true;
  } catch (const std::exception& e) {
    Debug::LogError("NavMeshSurface '" + gameObject()->name() + "': " + e.what());
    return false;
  }
}

void NavMeshSurface::SetBuildOnLoad(bool value) { buildOnLoad() = value; }

void NavMeshSurface::Awake() {
  // Skips reading the asset as well as baking.
  if (!buildOnLoad()) return;
  if (!navMeshData.empty()) {
    // A cast of null gives null, so a resource that is not found and one of another type take the
    // same branch.
    auto* asset = dynamic_cast<TextAsset*>(Resources::Load(navMeshData));
    if (asset == nullptr) {
      Debug::LogError("NavMeshSurface '" + gameObject()->name() + "': no nav-mesh asset '" + navMeshData +
                      "'; baking the scene instead");
    } else {
      const Reflect::Bytes& bytes = asset->bytes();
      try {
        // The view carries its length, so zero bytes in the binary data do not cut it short.
        NavMeshWorld::SetMesh(NavServer::NavMeshData::Read(std::string_view(
                                  reinterpret_cast<const char*>(bytes.data()), bytes.size())),
                              this);
        return;
      } catch (const std::exception& e) {
        Debug::LogError("NavMeshSurface '" + gameObject()->name() + "': '" + navMeshData + "': " + e.what() +
                        "; baking the scene instead");
      }
    }
  }
  BuildNavMesh();
}

void NavMeshSurface::OnDestroy() { NavMeshWorld::ClearMesh(this); }

void NavMeshSurface::Bind(Reflect::ClassBuilder<NavMeshSurface>& b) {
  b.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Field("cellHeight", &NavMeshSurface::cellHeight)
      .Field("navMeshData", &NavMeshSurface::navMeshData)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

}  // namespace Engine
