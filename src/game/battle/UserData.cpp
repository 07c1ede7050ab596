/*
 * Exposes both fields and a default constructor to the reflection layer.
 */
#include "game/battle/UserData.h"

namespace Game::Runtime {

void UserData::Bind(Reflect::ClassBuilder<UserData>& b) {
  b.Field("id", &UserData::id).Field("value", &UserData::value).Constructor<>();
}

}  // namespace Game::Runtime
