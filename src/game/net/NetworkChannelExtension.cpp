#include "game/net/NetworkChannelExtension.h"

#include <stdexcept>
#include <string_view>

#include "framework/reference/ReferencePool.h"
#include "framework/network/PacketReader.h"
#include "game/net/BytesPacket.h"
#include "game/net/MessageFrame.h"
#include "game/net/MessageFrameError.h"
#include "game/script/CryptUtility.h"

namespace Game::Runtime {

namespace {

// The peer reads by the rules this side reads by; a message it would refuse,
// closing the connection, is refused here instead, where the caller learns why.
void refuseWhatThePeerWouldRefuse(const Framework::NetworkChannel& channel, std::string_view text) {
  std::string why =
      Framework::PacketReader::LengthOutOfRange(MessageFrame::BodyLength(text.size()), channel.MaxPacketLength());
  if (why.empty()) {
    try {
      MessageFrame::CheckText(text);
    } catch (const MessageFrameError& e) {
      why = e.what();
    }
  }
  if (!why.empty()) throw MessageFrameError("SendMessage refused the message: " + why);
}

}  // namespace

void NetworkChannelExtension::SendMessage(Framework::NetworkChannel* channel, const std::string& jsonStr) {
  if (channel == nullptr) throw std::invalid_argument("SendMessage needs a network channel, got nil");
  refuseWhatThePeerWouldRefuse(*channel, jsonStr);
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
