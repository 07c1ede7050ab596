#pragma once
// Receives the packets of one id on the main thread, during the network
// dispatch step. The channel that registered it owns it.
#include "framework/network/Packet.h"
#include "reflect/Object.h"

namespace Framework {

class IPacketHandler : public Reflect::Object {
  REFLECT_CLASS(IPacketHandler, Reflect::Object)

 public:
  virtual int Id() const = 0;
  // `sender` is the channel.
  virtual void Handle(Reflect::Object* sender, Packet& packet) = 0;

  static void Bind(Reflect::ClassBuilder<IPacketHandler>& b);
};

}  // namespace Framework
