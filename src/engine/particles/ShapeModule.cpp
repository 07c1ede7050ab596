/*
 * Registers the shape settings with reflection, so that they can be reached by the names given
 * here.
 */
#include "engine/particles/ShapeModule.h"

namespace Engine {

void ShapeModule::Bind(Reflect::ClassBuilder<ShapeModule>& b) {
  b.Constructor<>();
  b.Field("enabled", &ShapeModule::enabled)
      .Field("shapeType", &ShapeModule::shapeType)
      .Field("angle", &ShapeModule::angle)
      .Field("radius", &ShapeModule::radius)
      .Field("scale", &ShapeModule::scale);
}

}  // namespace Engine
