/*
 * Carries the channel of a connect event: Fill sets it before the event is raised, and Clear drops
 * it again.
 */
#pragma once
// A network channel has connected to its server.
#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class NetworkChannel;

class NetworkConnectedEventArgs : public GameEventArgs {
  REFLECT_CLASS(NetworkConnectedEventArgs, GameEventArgs)

 public:
  static int EventId() { return IdOf<NetworkConnectedEventArgs>(); }
  int Id() const override { return EventId(); }

  void Fill(Reflect::Handle<Framework::NetworkChannel> channel) { NetworkChannel = channel; }
  void Clear() override { NetworkChannel = nullptr; }

  // The member has the same name as its type, so the type must be written with its namespace.
  Reflect::Handle<Framework::NetworkChannel> NetworkChannel;

  static void Bind(Reflect::ClassBuilder<NetworkConnectedEventArgs>& b);
};

}  // namespace Framework
