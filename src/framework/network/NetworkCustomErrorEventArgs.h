/*
 * Carries a helper's error data, whatever its type, along with the channel it arose on; Fill sets
 * both and Clear drops both.
 */
#pragma once
// A channel helper reported an error of its own while decoding.
#include <any>
#include <utility>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class NetworkChannel;

class NetworkCustomErrorEventArgs : public GameEventArgs {
  REFLECT_CLASS(NetworkCustomErrorEventArgs, GameEventArgs)

 public:
  static int EventId() { return IdOf<NetworkCustomErrorEventArgs>(); }
  int Id() const override { return EventId(); }

  void Fill(Reflect::Handle<Framework::NetworkChannel> channel, std::any customErrorData) {
    NetworkChannel = channel;
    // Moved, not copied, since the value may be of any size.
    CustomErrorData = std::move(customErrorData);
  }
  void Clear() override {
    NetworkChannel = nullptr;
    // Destroys the held value, so that cleared arguments keep nothing of the helper's alive.
    CustomErrorData.reset();
  }

  Reflect::Handle<Framework::NetworkChannel> NetworkChannel;
  std::any CustomErrorData;

  static void Bind(Reflect::ClassBuilder<NetworkCustomErrorEventArgs>& b);
};

}  // namespace Framework
