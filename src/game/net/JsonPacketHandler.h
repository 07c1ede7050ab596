#pragma once
// Hands every received message to the global script function "NetMsg", with
// the JSON text as its one argument; without that function the message is
// dropped. A script error goes to the channel, which logs it.
#include "framework/network/IPacketHandler.h"
#include "game/net/JsonPacket.h"

namespace Game::Runtime {

class JsonPacketHandler : public Framework::IPacketHandler {
  REFLECT_CLASS(JsonPacketHandler, Framework::IPacketHandler)

 public:
  int Id() const override { return JsonPacket::kId; }
  void Handle(Reflect::Object* sender, Framework::Packet& packet) override;

  static void Bind(Reflect::ClassBuilder<JsonPacketHandler>& b);
};

}  // namespace Game::Runtime
