/*
 * Registers the fields of a nav mesh hit for reflection under their own names.
 */
#include "engine/navigation/NavMeshHit.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void NavMeshHit::Bind(Reflect::ClassBuilder<NavMeshHit>& b) {
  b.Field("position", &NavMeshHit::position).Field("distance", &NavMeshHit::distance).Field("hit", &NavMeshHit::hit);
}

}  // namespace Engine
