#pragma once
// Runs a player's frames for tests: a fixed count, or until a condition holds
// for tests that wait on real sockets, files or threads (frames with a short
// wall-clock pause between them, up to a wall-clock limit).
#include <chrono>
#include <functional>

namespace Engine {
class Player;
}

namespace TestSupport {

class PlayerFrames {
 public:
  static void Run(Engine::Player& player, int count);
  // False when `seconds` passed first.
  static bool RunUntil(Engine::Player& player, const std::function<bool()>& done, double seconds = 10,
                       std::chrono::microseconds pause = std::chrono::microseconds(200));
};

}  // namespace TestSupport
