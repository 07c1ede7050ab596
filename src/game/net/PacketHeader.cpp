/*
 * Publishes the frame's body length to reflection as a read-write property.
 */
#include "game/net/PacketHeader.h"

namespace Game::Runtime {

void PacketHeader::Bind(Reflect::ClassBuilder<PacketHeader>& b) {
  b.Property("PacketLength", &PacketHeader::PacketLength, &PacketHeader::SetPacketLength);
}

}  // namespace Game::Runtime
