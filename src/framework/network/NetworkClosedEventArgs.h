/*
 * Fill sets the channel on an acquired instance, and Clear drops it so that a reused one carries
 * nothing over.
 */
#pragma once
// A network channel that was connected or connecting has been closed.
#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class NetworkChannel;

class NetworkClosedEventArgs : public GameEventArgs {
  REFLECT_CLASS(NetworkClosedEventArgs, GameEventArgs)

 public:
  static int EventId() { return IdOf<NetworkClosedEventArgs>(); }
  int Id() const override { return EventId(); }

  void Fill(Reflect::Handle<Framework::NetworkChannel> channel) { NetworkChannel = channel; }
  void Clear() override { NetworkChannel = nullptr; }

  // Named like its class, which is why the type is written with its namespace.
  Reflect::Handle<Framework::NetworkChannel> NetworkChannel;

  static void Bind(Reflect::ClassBuilder<NetworkClosedEventArgs>& b);
};

}  // namespace Framework
