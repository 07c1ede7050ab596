/*
 * Gives the class builder the envelope's three fields under the names of their C++ members,
 * together with one constructor.
 */
#include "game/update/ResourceVersionInfoMessage.h"

namespace Game::Runtime {

void ResourceVersionInfoMessage::Bind(Reflect::ClassBuilder<ResourceVersionInfoMessage>& b) {
  b.Field("code", &ResourceVersionInfoMessage::code)
      .Field("message", &ResourceVersionInfoMessage::message)
      .Field("data", &ResourceVersionInfoMessage::data)
      .Constructor();
}

}  // namespace Game::Runtime
