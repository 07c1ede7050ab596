#pragma once
#include <cstdint>

namespace Engine {

// The engine's log-type values, which scripts and log hooks compare against.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

}  // namespace Engine
