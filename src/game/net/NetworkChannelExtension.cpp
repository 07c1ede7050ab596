#include "game/net/NetworkChannelExtension.h"

#include <stdexcept>

#include "framework/event/ReferencePool.h"
#include "game/net/BytesPacket.h"
#include "game/net/MessageFrame.h"
#include "game/script/CryptUtility.h"

namespace Game::Runtime {

void NetworkChannelExtension::SendMessage(Framework::NetworkChannel* channel, const std::string& jsonStr) {
  if (channel == nullptr) throw std::invalid_argument("SendMessage needs a network channel, got nil");
  // The channel copies the frame into its send stream, so one packet and its
  // room serve message after message.
  Reflect::Ref<BytesPacket> packet = Framework::ReferencePool::Acquire<BytesPacket>();
  try {
    MessageFrame::Encode(jsonStr, CryptUtility::NetMsgPassWord(), packet->bytes);
    if (channel->Connected()) channel->Send(packet);
  } catch (...) {
    Framework::ReferencePool::Release(std::move(packet));
    throw;
  }
  Framework::ReferencePool::Release(std::move(packet));
}

void NetworkChannelExtension::Bind(Reflect::ClassBuilder<NetworkChannelExtension>& b) {
  b.StaticMethod("SendMessage", &NetworkChannelExtension::SendMessage, {"channel", "jsonStr"})
      .Extension<Framework::NetworkChannel>("SendMessage", &NetworkChannelExtension::SendMessage, {"jsonStr"});
}

}  // namespace Game::Runtime
