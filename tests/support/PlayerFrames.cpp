/*
 * Steps a player on the calling thread, by count or until a condition holds.
 */
#include "support/PlayerFrames.h"

#include <thread>

#include "engine/player/Player.h"

namespace TestSupport {

void PlayerFrames::Run(Engine::Player& player, int count) {
  for (int i = 0; i < count; ++i) player.RunFrame();
}

bool PlayerFrames::RunUntil(Engine::Player& player, const std::function<bool()>& done, double seconds,
                            std::chrono::microseconds pause) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is checked before the clock, so one that already holds runs no frame and
  // succeeds even past the deadline.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    player.RunFrame();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace TestSupport
