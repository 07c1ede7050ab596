/*
 * Lets reflection read a packet's Id through the base class.
 */
#include "framework/network/Packet.h"

namespace Framework {

void Packet::Bind(Reflect::ClassBuilder<Packet>& b) { b.Property("Id", &Packet::Id); }

}  // namespace Framework
