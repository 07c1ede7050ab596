/*
 * Registers Ray for reflection; direction is used as given, so GetPoint's distance counts in
 * lengths of it.
 */
#include "engine/camera/Ray.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void Ray::Bind(Reflect::ClassBuilder<Ray>& b) {
  b.Field("origin", &Ray::origin).Field("direction", &Ray::direction);
  b.Constructor<>();
  b.Method("GetPoint", &Ray::GetPoint, {"distance"});
}

}  // namespace Engine
