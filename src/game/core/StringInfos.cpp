/*
 * Registers a default constructor and both fields, so that XMLUtility can create and fill
 * sections.
 */
#include "game/core/StringInfos.h"

namespace Game::Runtime {

void StringInfos::Bind(Reflect::ClassBuilder<StringInfos>& b) {
  b.Constructor<>().Field("key", &StringInfos::key).Field("value", &StringInfos::value);
}

}  // namespace Game::Runtime
