/*
 * Carries one failure of a channel as a code to branch on and a text to show. Fill sets the
 * channel, code and message together, and Clear puts all three back to their initial values.
 */
#pragma once
// A network channel failed to connect, send, receive or decode; the message
// says what was wrong.
#include <string>
#include <utility>

#include "framework/event/GameEventArgs.h"
#include "framework/network/NetworkErrorCode.h"
#include "reflect/Handle.h"

namespace Framework {

class NetworkChannel;

class NetworkErrorEventArgs : public GameEventArgs {
  REFLECT_CLASS(NetworkErrorEventArgs, GameEventArgs)

 public:
  static int EventId() { return IdOf<NetworkErrorEventArgs>(); }
  int Id() const override { return EventId(); }

  void Fill(Reflect::Handle<Framework::NetworkChannel> channel, NetworkErrorCode errorCode, std::string errorMessage) {
    NetworkChannel = channel;
    ErrorCode = errorCode;
    ErrorMessage = std::move(errorMessage);
  }
  void Clear() override {
    NetworkChannel = nullptr;
    // Unknown is also the initial value, so cleared arguments look like ones never filled and no
    // earlier code shows through.
    ErrorCode = NetworkErrorCode::Unknown;
    ErrorMessage.clear();
  }

  Reflect::Handle<Framework::NetworkChannel> NetworkChannel;
  NetworkErrorCode ErrorCode = NetworkErrorCode::Unknown;
  std::string ErrorMessage;

  static void Bind(Reflect::ClassBuilder<NetworkErrorEventArgs>& b);
};

}  // namespace Framework
