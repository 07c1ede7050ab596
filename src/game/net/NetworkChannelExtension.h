#pragma once
// Sends a script's JSON text as one message frame; scripts call it as
// `channel:SendMessage(json)` or NetworkChannelExtension.SendMessage(channel, json).
#include <string>

#include "framework/network/NetworkChannel.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class NetworkChannelExtension {
 public:
  // The text is framed under CryptUtility.NetMsgPassWord first; on a channel
  // that is not connected nothing is sent and nothing is reported. A text
  // that is not UTF-8, or whose body would pass the channel's
  // MaxPacketLength, throws MessageFrameError saying so, and nothing is sent.
  static void SendMessage(Framework::NetworkChannel* channel, const std::string& jsonStr);

  static void Bind(Reflect::ClassBuilder<NetworkChannelExtension>& b);
};

}  // namespace Game::Runtime
