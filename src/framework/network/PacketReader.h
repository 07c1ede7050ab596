#pragma once
// Cuts one connection's received bytes into frames and decodes them with the
// channel helper, on the network thread. The helper gets exactly
// PacketHeaderLength bytes and then exactly PacketLength bytes, however TCP
// split or joined them; room for a body is made only once its announced
// length has passed the channel's limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/network/ChannelNotice.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/PacketHeader.h"
#include "reflect/Ref.h"

namespace Framework {

class PacketReader {
 public:
  PacketReader(INetworkChannelHelper& helper, int headerLength, int maxPacketLength);

  // Why a body of `length` bytes is refused, or "" when it is not: the rule a
  // sender applies too, so that it sends nothing its peer would refuse.
  static std::string LengthOutOfRange(std::int64_t length, int maxPacketLength);

  // Where the next received bytes go.
  std::span<std::uint8_t> Space();
  // `count` bytes arrived in Space(). Appends a notice per packet, custom
  // error and error, for `maxPackets` packets at most: the frames after them
  // wait, decoded by a later call (`count` may be 0). False once an error has
  // ended the decoding for good.
  bool Received(std::size_t count, std::vector<ChannelNotice>& notices, std::size_t maxPackets = SIZE_MAX);
  // Whether the next header or body has all arrived and waits to be decoded.
  bool HoldsWholePart() const;
  // Whether the bytes received end inside a frame.
  bool MidFrame() const { return header_ || Unread() > 0; }

 private:
  bool DecodeHeader(std::span<const std::uint8_t> bytes, std::vector<ChannelNotice>& notices);
  bool DecodeBody(std::span<const std::uint8_t> bytes, std::vector<ChannelNotice>& notices);
  std::size_t Unread() const { return end_ - begin_; }
  std::size_t PartLength() const;

  INetworkChannelHelper& helper_;
  std::size_t headerLength_;
  int maxPacketLength_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;              // first unread byte
  std::size_t end_ = 0;                // one past the last received byte
  Reflect::Ref<PacketHeader> header_;  // decoded; its body has not all arrived
  bool failed_ = false;
};

}  // namespace Framework
