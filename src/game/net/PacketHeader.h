#pragma once
// The header of a received message frame: the body length it announces.
#include "framework/network/PacketHeader.h"

namespace Game::Runtime {

class PacketHeader : public Framework::PacketHeader {
  REFLECT_CLASS(PacketHeader, Framework::PacketHeader)

 public:
  int PacketLength() const override { return packetLength_; }
  void SetPacketLength(int length) { packetLength_ = length; }
  void Clear() override { packetLength_ = 0; }

  static void Bind(Reflect::ClassBuilder<PacketHeader>& b);

 private:
  int packetLength_ = 0;
};

}  // namespace Game::Runtime
