#pragma once
// The kinds of request the platform SDK answers, as the answers name them.
#include <cstdint>

namespace OrvoSDK {

enum class RequestCode : std::int32_t { Init = 0, Login = 1, TrackingData = 3, Exit = 4, Execute = 5, LogOut = 6 };

}  // namespace OrvoSDK
