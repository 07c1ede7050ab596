// A nav-mesh asset as a scene's NavMeshSurface reads it: it loads, and then
// answers a query, or fails with NavMeshFormatError.
#include <cstdint>
#include <string_view>

#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto mesh = Engine::NavServer::NavMeshData::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)mesh->SamplePosition({0, 0, 0}, 100);
  } catch (const Engine::NavServer::NavMeshFormatError&) {
  }
  return 0;
}
