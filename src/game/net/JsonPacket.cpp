#include "game/net/JsonPacket.h"

namespace Game::Runtime {

void JsonPacket::Bind(Reflect::ClassBuilder<JsonPacket>& b) { b.Field("JsonData", &JsonPacket::JsonData); }

}  // namespace Game::Runtime
