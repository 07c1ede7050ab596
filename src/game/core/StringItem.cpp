/*
 * Registers entries for reflection; the field names given here become their XML element names.
 */
#include "game/core/StringItem.h"

namespace Game::Runtime {

void StringItem::Bind(Reflect::ClassBuilder<StringItem>& b) {
  b.Constructor<>().Field("ID", &StringItem::ID).Field("text", &StringItem::text);
}

}  // namespace Game::Runtime
