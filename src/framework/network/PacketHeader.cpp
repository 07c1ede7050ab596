/*
 * Lets reflection read a header's PacketLength through the base class.
 */
#include "framework/network/PacketHeader.h"

namespace Framework {

void PacketHeader::Bind(Reflect::ClassBuilder<PacketHeader>& b) {
  b.Property("PacketLength", &PacketHeader::PacketLength);
}

}  // namespace Framework
