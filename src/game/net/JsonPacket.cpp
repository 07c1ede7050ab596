/*
 * Empties a packet for reuse and binds its text.
 */
#include "game/net/JsonPacket.h"

namespace Game::Runtime {

void JsonPacket::Clear() {
  constexpr std::size_t kKeptRoom = 64 * 1024;
  JsonData.clear();
  // clear() keeps the capacity, so room above 65536 bytes is given up separately.
  if (JsonData.capacity() > kKeptRoom) JsonData.shrink_to_fit();
}

void JsonPacket::Bind(Reflect::ClassBuilder<JsonPacket>& b) { b.Field("JsonData", &JsonPacket::JsonData); }

}  // namespace Game::Runtime
