// A game-server frame body as the channel helper decodes it: any bytes as
// ciphertext under the message key, and any text sent through the frame
// cipher, which must come back whole exactly when it is UTF-8.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/ClientLayers.h"
#include "game/net/JsonPacket.h"
#include "game/net/MessageFrame.h"
#include "game/net/MessageFrameError.h"
#include "game/net/NetworkChannelHelper.h"
#include "game/net/PacketHeader.h"
#include "game/script/CryptUtility.h"
#include "Utf8Reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Game::Runtime;
  static NetworkChannelHelper* helper = [] {
    Game::Runtime::RegisterClientLayers();
    return new NetworkChannelHelper();
  }();
  PacketHeader header;
  header.SetPacketLength(static_cast<int>(size));
  std::any customErrorData;
  try {
    auto packet = helper->DeserializePacket(header, std::span(data, size), customErrorData);
    if (!FuzzUtf8::IsValid(static_cast<JsonPacket&>(*packet).JsonData)) std::abort();
  } catch (const MessageFrameError&) {
  }

  std::string_view text(reinterpret_cast<const char*>(data), size);
  Reflect::Bytes frame = MessageFrame::Encode(text, CryptUtility::NetMsgPassWord());
  std::int32_t length = MessageFrame::ReadLength(std::span(frame).first(MessageFrame::kHeaderLength));
  if (static_cast<std::size_t>(length) + MessageFrame::kHeaderLength != frame.size()) std::abort();
  try {
    std::string decoded =
        MessageFrame::DecodeBody(std::span(frame).subspan(MessageFrame::kHeaderLength), CryptUtility::NetMsgPassWord());
    if (decoded != text || !FuzzUtf8::IsValid(text)) std::abort();
  } catch (const MessageFrameError&) {
    if (FuzzUtf8::IsValid(text)) std::abort();
  }
  return 0;
}
