/*
 * Exposes the missed-heartbeat event's id to reflection, and its channel and running count as
 * read-only fields that a listener can read but not set.
 */
#include "framework/network/NetworkMissHeartBeatEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkMissHeartBeatEventArgs::Bind(Reflect::ClassBuilder<NetworkMissHeartBeatEventArgs>& b) {
  b.StaticProperty("EventId", &NetworkMissHeartBeatEventArgs::EventId)
      .ReadOnlyField("NetworkChannel", &NetworkMissHeartBeatEventArgs::NetworkChannel)
      .ReadOnlyField("MissCount", &NetworkMissHeartBeatEventArgs::MissCount);
}

}  // namespace Framework
