#pragma once
// What a network channel needs from its program: the frame format and the
// heartbeat. Scripts construct a helper and hand it to CreateNetworkChannel;
// the channel keeps a reference until it is destroyed.
//
// Threads: the two Deserialize operations run on the network thread, with
// exactly PacketHeaderLength and then PacketLength bytes, however TCP split or
// joined them; they may touch only their input, what the helper prepared for
// that thread, and the reference pool. Everything else runs on the main
// thread. A Deserialize that throws is a channel error with the exception's
// message; the channel then reads nothing more from its socket.
#include <any>
#include <cstdint>
#include <span>

#include "framework/network/Packet.h"
#include "framework/network/PacketHeader.h"
#include "reflect/Bytes.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace Framework {

class NetworkChannel;

class INetworkChannelHelper : public Reflect::RefCounted {
  REFLECT_CLASS(INetworkChannelHelper, Reflect::RefCounted)

 public:
  // Read once, when the channel is created.
  virtual int PacketHeaderLength() const = 0;
  // When the channel is created, and when it is destroyed.
  virtual void Initialize(NetworkChannel* channel) = 0;
  virtual void Shutdown() = 0;
  // Whenever the channel's heartbeat interval elapses; false: no heartbeat
  // went out, so none can be missed.
  virtual bool SendHeartBeat() = 0;
  // Appends the packet's bytes to the channel's send stream; false or a throw
  // is a serialize error.
  virtual bool Serialize(Packet& packet, Reflect::Bytes& destination) = 0;
  // A null result is an error; a value left in customErrorData raises the
  // custom-error event, and decoding goes on.
  virtual Reflect::Ref<PacketHeader> DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                             std::any& customErrorData) = 0;
  virtual Reflect::Ref<Packet> DeserializePacket(const PacketHeader& header, std::span<const std::uint8_t> source,
                                                 std::any& customErrorData) = 0;

  static void Bind(Reflect::ClassBuilder<INetworkChannelHelper>& b);
};

}  // namespace Framework
