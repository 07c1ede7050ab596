// The game-server frame header as the channel helper decodes it on the
// network thread: any length of input, any four bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/ClientLayers.h"
#include "game/net/MessageFrameError.h"
#include "game/net/NetworkChannelHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game::Runtime::NetworkChannelHelper* helper = [] {
    Game::Runtime::RegisterClientLayers();
    return new Game::Runtime::NetworkChannelHelper();
  }();
  std::any customErrorData;
  try {
    auto header = helper->DeserializePacketHeader(std::span(data, size), customErrorData);
    int length = header->PacketLength();
    // A header is four bytes announcing whole cipher blocks.
    if (size != 4 || length <= 0 || length % 16 != 0) std::abort();
  } catch (const Game::Runtime::MessageFrameError&) {
  }
  return 0;
}
