#include "framework/network/NetworkCustomErrorEventArgs.h"

#include "framework/network/NetworkChannel.h"

namespace Framework {

void NetworkCustomErrorEventArgs::Bind(Reflect::ClassBuilder<NetworkCustomErrorEventArgs>& b) {
  b.ReadOnlyField("NetworkChannel", &NetworkCustomErrorEventArgs::NetworkChannel)
      .ReadOnlyField("CustomErrorData", &NetworkCustomErrorEventArgs::CustomErrorData);
}

}  // namespace Framework
