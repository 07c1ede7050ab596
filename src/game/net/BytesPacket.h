#pragma once
// A message to send: a complete frame, header and body, written to the
// channel exactly as it stands. Scripts may build one themselves.
#include "framework/network/Packet.h"
#include "reflect/Bytes.h"

namespace Game::Runtime {

class BytesPacket : public Framework::Packet {
  REFLECT_CLASS(BytesPacket, Framework::Packet)

 public:
  static constexpr int kId = 2;

  int Id() const override { return kId; }
  // A reused packet gets new bytes from whoever takes it.
  void Clear() override {}

  Reflect::Bytes bytes;

  static void Bind(Reflect::ClassBuilder<BytesPacket>& b);
};

}  // namespace Game::Runtime
