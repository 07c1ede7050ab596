/*
 * Registers a mesh source's walkable flag as a reflected field.
 */
#include "engine/navigation/NavMeshSource.h"

namespace Engine {

void NavMeshSource::Bind(Reflect::ClassBuilder<NavMeshSource>& b) { b.Field("walkable", &NavMeshSource::walkable); }

}  // namespace Engine
