/*
 * Binds a touch's four fields for reflection under their own C++ names, in one chain.
 */
#include "engine/input/Touch.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void Touch::Bind(Reflect::ClassBuilder<Touch>& b) {
  b.Field("fingerId", &Touch::fingerId)
      .Field("phase", &Touch::phase)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition);
}

}  // namespace Engine
