/*
 * Exposes the header length as a read-only property; the helper's other operations are not bound
 * here.
 */
#include "framework/network/INetworkChannelHelper.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void INetworkChannelHelper::Bind(Reflect::ClassBuilder<INetworkChannelHelper>& b) {
  b.Property("PacketHeaderLength", &INetworkChannelHelper::PacketHeaderLength);
}

}  // namespace Framework
