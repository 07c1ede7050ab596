/*
 * Turns a byte stream into packets by alternating between two kinds of part, a header of fixed
 * length and a body of the length that header announced. A caller reads into Space and then
 * reports the count to Received, which decodes whole parts and appends the results as notices.
 * Whether header_ is set decides which part comes next. The unread bytes lie between begin_ and
 * end_ in one buffer, and the first decoding error stops the reader for good.
 */
#include "framework/network/PacketReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "framework/reference/ReferencePool.h"

namespace Framework {
namespace {

// A reader that fell behind catches up in a few large reads, each of which
// costs a system call and a window update to the peer.
constexpr std::size_t kReceiveChunk = 512 * 1024;

void addError(std::vector<ChannelNotice>& notices, NetworkErrorCode code, std::string message) {
  notices.push_back(ChannelNotice::OfError(code, std::move(message)));
}

void addCustomError(std::vector<ChannelNotice>& notices, std::any& data) {
  if (data.has_value()) notices.push_back(ChannelNotice::OfCustomError(std::move(data)));
}

}  // namespace

PacketReader::PacketReader(INetworkChannelHelper& helper, int headerLength, int maxPacketLength)
    : helper_(helper), headerLength_(static_cast<std::size_t>(headerLength)), maxPacketLength_(maxPacketLength) {}

// Returns the free tail of the buffer, at least kReceiveChunk long. The span holds until the next
// call of Space or Received, either of which may move or resize the buffer. With a body of 3 MiB
// announced and 1 MiB of it here, the room asked for is 1 MiB; with only 100 KiB here it stays at
// 512 KiB.
std::span<std::uint8_t> PacketReader::Space() {
  std::size_t wanted = kReceiveChunk;
  if (header_) {
    auto body = static_cast<std::size_t>(header_->PacketLength());
    // Room for a large body grows with what has come of it, so that a header
    // alone cannot make the reader allocate what the peer may never send.
    if (body > Unread()) wanted = std::max(wanted, std::min(body - Unread(), Unread()));
  }
  if (buffer_.size() - end_ < wanted) {
    // Moving the unread bytes to the front may free enough room without growing the buffer.
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, Unread());
      end_ -= begin_;
      begin_ = 0;
    }
    if (buffer_.size() - end_ < wanted) buffer_.resize(end_ + wanted);
  }
  return {buffer_.data() + end_, buffer_.size() - end_};
}

bool PacketReader::Received(std::size_t count, std::vector<ChannelNotice>& notices, std::size_t maxPackets) {
  end_ += count;
  // With 4-byte headers, 18 bytes holding a header, its 10-byte body and another header give one
  // packet and leave header_ set for the next body. Only bodies count towards maxPackets.
  for (std::size_t packets = 0; packets < maxPackets && HoldsWholePart();) {
    std::span<const std::uint8_t> bytes(buffer_.data() + begin_, PartLength());
    // Moving on before the decoding is fine: the span stays valid because buffer_ is not changed
    // until the loop has ended.
    begin_ += bytes.size();
    if (header_) {
      failed_ = !DecodeBody(bytes, notices);
      ++packets;
    } else {
      failed_ = !DecodeHeader(bytes, notices);
    }
  }
  if (begin_ == end_) {
    begin_ = end_ = 0;
    // One large body must not pin its buffer for the rest of the connection.
    if (buffer_.size() > 4 * kReceiveChunk && !header_) {
      buffer_.resize(kReceiveChunk);
      buffer_.shrink_to_fit();
    }
  }
  return !failed_;
}

std::string PacketReader::LengthOutOfRange(std::int64_t length, int maxPacketLength) {
  if (length >= 0 && length <= maxPacketLength) return {};
  return "Packet length " + std::to_string(length) + " is out of range 0.." + std::to_string(maxPacketLength) + ".";
}

// An announced length of 0 makes a body whole at once, with no further bytes needed.
bool PacketReader::HoldsWholePart() const { return !failed_ && Unread() >= PartLength(); }

std::size_t PacketReader::PartLength() const {
  return header_ ? static_cast<std::size_t>(header_->PacketLength()) : headerLength_;
}

bool PacketReader::DecodeHeader(std::span<const std::uint8_t> bytes, std::vector<ChannelNotice>& notices) {
  std::any customErrorData;
  Reflect::Ref<PacketHeader> header;
  try {
    header = helper_.DeserializePacketHeader(bytes, customErrorData);
  } catch (const std::exception& e) {
    addError(notices, NetworkErrorCode::DeserializePacketHeaderError,
             std::string("Can not deserialize packet header: ") + e.what());
    return false;
  }
  addCustomError(notices, customErrorData);
  if (!header) {
    addError(notices, NetworkErrorCode::DeserializePacketHeaderError, "Packet header is invalid.");
    return false;
  }
  // Checked before header_ is set, because PartLength converts the length to an unsigned type,
  // where a negative one would become huge.
  std::string outOfRange = LengthOutOfRange(header->PacketLength(), maxPacketLength_);
  if (!outOfRange.empty()) {
    addError(notices, NetworkErrorCode::DeserializePacketHeaderError, std::move(outOfRange));
    ReferencePool::Release(std::move(header));
    return false;
  }
  header_ = std::move(header);
  return true;
}

bool PacketReader::DecodeBody(std::span<const std::uint8_t> bytes, std::vector<ChannelNotice>& notices) {
  std::any customErrorData;
  Reflect::Ref<Packet> packet;
  std::string failure;
  try {
    packet = helper_.DeserializePacket(*header_, bytes, customErrorData);
  } catch (const std::exception& e) {
    failure = std::string("Can not deserialize packet: ") + e.what();
  }
  // Released before the outcome is looked at, so that the header goes back to the pool whether or
  // not the body could be decoded.
  ReferencePool::Release(std::move(header_));
  if (!failure.empty()) {
    addError(notices, NetworkErrorCode::DeserializePacketError, std::move(failure));
    return false;
  }
  addCustomError(notices, customErrorData);
  if (!packet) {
    addError(notices, NetworkErrorCode::DeserializePacketError, "Packet is invalid.");
    return false;
  }
  // The size reported is that of the body alone, without the header.
  notices.push_back(ChannelNotice::OfPacket(std::move(packet), bytes.size()));
  return true;
}

}  // namespace Framework
