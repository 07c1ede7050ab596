// The receive path of a game-server channel: the bytes of a connection, split
// the way TCP might split them, cut into frames and decoded by the channel
// helper. The first byte picks the split and whether the rest is raw bytes or
// lines that each travel as a well-formed frame, so decoded bodies are reached.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/reference/ReferencePool.h"
#include "framework/network/PacketReader.h"
#include "game/ClientLayers.h"
#include "game/net/MessageFrame.h"
#include "game/net/NetworkChannelHelper.h"
#include "game/script/CryptUtility.h"

namespace {

// A channel's MaxPacketLength is a setting; a small one keeps each run fast
// (room for a body is zero-filled) while lengths on both sides of it occur.
constexpr int kMaxPacketLength = 64 * 1024;

Reflect::Bytes framesOfLines(std::string_view text) {
  Reflect::Bytes stream;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    Reflect::Bytes frame = Game::Runtime::MessageFrame::Encode(text.substr(0, end),
                                                               Game::Runtime::CryptUtility::NetMsgPassWord());
    stream.insert(stream.end(), frame.begin(), frame.end());
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Game::Runtime;
  static NetworkChannelHelper* helper = [] {
    Game::Runtime::RegisterClientLayers();
    return new NetworkChannelHelper();
  }();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t chunk = (mode >> 1) + 1;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  Reflect::Bytes stream = (mode & 1) ? framesOfLines(rest) : Reflect::Bytes(rest.begin(), rest.end());

  Framework::PacketReader reader(*helper, helper->PacketHeaderLength(), kMaxPacketLength);
  std::vector<Framework::ChannelNotice> notices;
  bool open = true;
  for (std::size_t at = 0; open && at < stream.size();) {
    std::span<std::uint8_t> space = reader.Space();
    std::size_t count = std::min({chunk, space.size(), stream.size() - at});
    std::memcpy(space.data(), stream.data() + at, count);
    at += count;
    open = reader.Received(count, notices);
  }
  std::size_t errors = 0;
  for (Framework::ChannelNotice& notice : notices) {
    if (notice.kind == Framework::ChannelNotice::Kind::Error) {
      ++errors;
      if (notice.message.empty()) std::abort();
    }
    if (notice.packet) Framework::ReferencePool::Release(std::move(notice.packet));
  }
  // A decoding error ends the connection, and it is the last thing reported.
  if (errors > 1 || open == (errors == 1)) std::abort();
  if (errors == 1 && notices.back().kind != Framework::ChannelNotice::Kind::Error) std::abort();
  return 0;
}
