/*
 * Exposes the event's id and channel to reflection, read-only; the include of NetworkChannel.h
 * supplies the class its header only declares.
 */
#include "framework/network/NetworkConnectedEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkConnectedEventArgs::Bind(Reflect::ClassBuilder<NetworkConnectedEventArgs>& b) {
  b.StaticProperty("EventId", &NetworkConnectedEventArgs::EventId)
      .ReadOnlyField("NetworkChannel", &NetworkConnectedEventArgs::NetworkChannel);
}

}  // namespace Framework
