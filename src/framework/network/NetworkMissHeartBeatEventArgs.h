#pragma once
// A heartbeat interval of a channel elapsed with nothing received since the last
// heartbeat; MissCount counts such intervals in a row.
#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class NetworkChannel;

class NetworkMissHeartBeatEventArgs : public GameEventArgs {
  REFLECT_CLASS(NetworkMissHeartBeatEventArgs, GameEventArgs)

 public:
  static int EventId() { return IdOf<NetworkMissHeartBeatEventArgs>(); }
  int Id() const override { return EventId(); }

  void Fill(Reflect::Handle<Framework::NetworkChannel> channel, int missCount) {
    NetworkChannel = channel;
    MissCount = missCount;
  }
  void Clear() override {
    NetworkChannel = nullptr;
    MissCount = 0;
  }

  Reflect::Handle<Framework::NetworkChannel> NetworkChannel;
  int MissCount = 0;

  static void Bind(Reflect::ClassBuilder<NetworkMissHeartBeatEventArgs>& b);
};

}  // namespace Framework
