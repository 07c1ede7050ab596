#pragma once
// A received message: its decrypted JSON text, which the program passes on
// without reading it.
#include <string>

#include "framework/network/Packet.h"

namespace Game::Runtime {

class JsonPacket : public Framework::Packet {
  REFLECT_CLASS(JsonPacket, Framework::Packet)

 public:
  static constexpr int kId = 1;

  int Id() const override { return kId; }
  // Keeps the text's room for the next message, unless it grew past a usual one.
  void Clear() override;

  std::string JsonData;

  static void Bind(Reflect::ClassBuilder<JsonPacket>& b);
};

}  // namespace Game::Runtime
