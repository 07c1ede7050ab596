/*
 * Names the kinds of network connection, each with a fixed number.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class NetworkReachability : std::int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

}  // namespace Engine
