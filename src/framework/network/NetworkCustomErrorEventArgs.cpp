/*
 * Exposes the event's id, its channel and the helper's own error data to reflection; both fields
 * are read-only there, so only Fill and Clear change them.
 */
#include "framework/network/NetworkCustomErrorEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkCustomErrorEventArgs::Bind(Reflect::ClassBuilder<NetworkCustomErrorEventArgs>& b) {
  b.StaticProperty("EventId", &NetworkCustomErrorEventArgs::EventId)
      .ReadOnlyField("NetworkChannel", &NetworkCustomErrorEventArgs::NetworkChannel)
      .ReadOnlyField("CustomErrorData", &NetworkCustomErrorEventArgs::CustomErrorData);
}

}  // namespace Framework
