#pragma once
// What the network thread tells a channel's main-thread side, in the order it
// happened.
#include <any>
#include <cstddef>
#include <string>
#include <utility>

#include "framework/network/NetworkErrorCode.h"
#include "framework/network/Packet.h"
#include "reflect/Ref.h"

namespace Framework {

struct ChannelNotice {
  enum class Kind { Connected, Packet, Closed, Error, CustomError };

  static ChannelNotice Of(Kind kind) {
    ChannelNotice notice;
    notice.kind = kind;
    return notice;
  }
  static ChannelNotice OfConnected(int socket) {
    ChannelNotice notice = Of(Kind::Connected);
    notice.socket = socket;
    return notice;
  }
  static ChannelNotice OfPacket(Reflect::Ref<Packet> packet, std::size_t wireBytes) {
    ChannelNotice notice = Of(Kind::Packet);
    notice.packet = std::move(packet);
    notice.wireBytes = wireBytes;
    return notice;
  }
  static ChannelNotice OfError(NetworkErrorCode code, std::string message) {
    ChannelNotice notice = Of(Kind::Error);
    notice.errorCode = code;
    notice.message = std::move(message);
    return notice;
  }
  static ChannelNotice OfCustomError(std::any data) {
    ChannelNotice notice = Of(Kind::CustomError);
    notice.customErrorData = std::move(data);
    return notice;
  }

  Kind kind = Kind::Error;
  Reflect::Ref<Packet> packet;
  NetworkErrorCode errorCode = NetworkErrorCode::Unknown;
  std::string message;
  std::any customErrorData;
  int socket = -1;  // Connected: the connected socket, which the main thread writes to
  std::size_t wireBytes = 0;  // Packet: the length of the body it was decoded from
};

}  // namespace Framework
