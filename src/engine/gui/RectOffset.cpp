/*
 * Registers the four edges, their two sums as properties without setters, and both constructors
 * for reflection.
 */
#include "engine/gui/RectOffset.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void RectOffset::Bind(Reflect::ClassBuilder<RectOffset>& b) {
  b.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom)
      .Property("horizontal", &RectOffset::horizontal)
      .Property("vertical", &RectOffset::vertical);
  // The names follow the fields' order, with right before top.
  b.Constructor<>().Constructor<int, int, int, int>({"left", "right", "top", "bottom"});
}

}  // namespace Engine
