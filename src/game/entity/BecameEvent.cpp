/*
 * Gives scripts read access to the visibility flag through its getter.
 */
#include "game/entity/BecameEvent.h"

namespace Game::Runtime {

void BecameEvent::Bind(Reflect::ClassBuilder<BecameEvent>& b) {
  b.Property("IsBecameVisible", &BecameEvent::IsBecameVisible);
}

}  // namespace Game::Runtime
