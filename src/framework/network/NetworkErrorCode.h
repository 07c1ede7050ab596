#pragma once
#include <cstdint>

namespace Framework {

// What a network error event is about.
enum class NetworkErrorCode : std::int32_t {
  Unknown,
  ConnectError,
  SendError,
  ReceiveError,
  SerializeError,
  DeserializePacketHeaderError,
  DeserializePacketError,
};

}  // namespace Framework
