/*
 * Lets scripts read the closed event's id without an instance, and its channel without being able
 * to assign it.
 */
#include "framework/network/NetworkClosedEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkClosedEventArgs::Bind(Reflect::ClassBuilder<NetworkClosedEventArgs>& b) {
  b.StaticProperty("EventId", &NetworkClosedEventArgs::EventId)
      .ReadOnlyField("NetworkChannel", &NetworkClosedEventArgs::NetworkChannel);
}

}  // namespace Framework
