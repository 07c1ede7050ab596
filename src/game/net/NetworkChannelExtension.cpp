#include "game/net/NetworkChannelExtension.h"

#include <stdexcept>

#include "game/net/BytesPacket.h"
#include "game/net/MessageFrame.h"
#include "game/script/CryptUtility.h"

namespace Game::Runtime {

void NetworkChannelExtension::SendMessage(Framework::NetworkChannel* channel, const std::string& jsonStr) {
  if (channel == nullptr) throw std::invalid_argument("SendMessage needs a network channel, got nil");
  Reflect::Bytes frame = MessageFrame::Encode(jsonStr, CryptUtility::NetMsgPassWord());
  if (!channel->Connected()) return;
  auto packet = Reflect::MakeRef<BytesPacket>();
  packet->bytes = std::move(frame);
  channel->Send(std::move(packet));
}

void NetworkChannelExtension::Bind(Reflect::ClassBuilder<NetworkChannelExtension>& b) {
  b.StaticMethod("SendMessage", &NetworkChannelExtension::SendMessage)
      .Extension<Framework::NetworkChannel>("SendMessage", &NetworkChannelExtension::SendMessage);
}

}  // namespace Game::Runtime
