/*
 * Exposes the error event's id to reflection, and its channel, code and message as read-only
 * fields, so that a listener can inspect a failure but not alter it.
 */
#include "framework/network/NetworkErrorEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkErrorEventArgs::Bind(Reflect::ClassBuilder<NetworkErrorEventArgs>& b) {
  b.StaticProperty("EventId", &NetworkErrorEventArgs::EventId)
      .ReadOnlyField("NetworkChannel", &NetworkErrorEventArgs::NetworkChannel)
      .ReadOnlyField("ErrorCode", &NetworkErrorEventArgs::ErrorCode)
      .ReadOnlyField("ErrorMessage", &NetworkErrorEventArgs::ErrorMessage);
}

}  // namespace Framework
