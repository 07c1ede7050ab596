#pragma once

namespace Framework {

// Restart loads the start scene again; Quit also quits the application.
enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };

}  // namespace Framework
