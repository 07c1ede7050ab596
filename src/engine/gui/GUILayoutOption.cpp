/*
 * Exposes an option's kind and value to reflection, with an empty constructor and one taking both.
 */
#include "engine/gui/GUILayoutOption.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void GUILayoutOption::Bind(Reflect::ClassBuilder<GUILayoutOption>& b) {
  b.Field("kind", &GUILayoutOption::kind).Field("value", &GUILayoutOption::value);
  b.Constructor<>().Constructor<GUILayoutOption::Kind, float>({"kind", "value"});
}

}  // namespace Engine
