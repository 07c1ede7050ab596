#pragma once
// Runs frames until a condition holds, for tests that wait on real sockets,
// files or threads: unpaced frames with a short sleep between them, up to a
// limit of wall-clock time.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/frame/Player.h"

namespace FrameworkTest {

// False when `seconds` passed first.
inline bool RunFramesUntil(Engine::Player& player, const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    player.RunFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace FrameworkTest
