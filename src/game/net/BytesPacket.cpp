/*
 * Makes the packet constructible and its bytes accessible through reflection.
 */
#include "game/net/BytesPacket.h"

namespace Game::Runtime {

void BytesPacket::Bind(Reflect::ClassBuilder<BytesPacket>& b) { b.Constructor<>().Field("bytes", &BytesPacket::bytes); }

}  // namespace Game::Runtime
