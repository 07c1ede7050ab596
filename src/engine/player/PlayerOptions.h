#pragma once

namespace Engine {

struct PlayerOptions {
  // Seconds added to scaled and unscaled time per frame; 0: measured wall clock.
  double fixedDt = 0;
  // With a fixed step, run frames back to back instead of pacing them.
  bool unpaced = false;
  // Frames per second to pace to.
  int fps = 60;
};

}  // namespace Engine
