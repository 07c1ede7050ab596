#pragma once
// The running engine: runs frames, each as the ordered phases of FramePhase.
// Only one player exists at a time. Wall-clock mode paces frames to the frame
// rate and uses measured deltas; fixed-step mode advances time by exactly
// fixedDt per frame, paced to the wall clock unless unpaced.
#include <chrono>
#include <optional>

#include "engine/frame/FrameStep.h"
#include "engine/player/PlayerOptions.h"

namespace Engine {

class Player {
 public:
  // Throws std::logic_error while another player exists.
  explicit Player(PlayerOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  static Player* current();
  const PlayerOptions& options() const { return options_; }

  // One frame, unpaced. Throws std::logic_error when called from inside a frame.
  void RunFrame();
  // Frames until Application::Quit (then the run ends: OnApplicationQuit to
  // every MonoBehaviour, the quit handlers, every scene destroyed) or until
  // maxFrames frames have run.
  void Run(std::optional<long> maxFrames = std::nullopt);
  // Ends the run as a quit does; also done when the player goes away.
  void Shutdown();

 private:
  double NextDelta();
  bool paced() const;
  double framePeriod() const;

  PlayerOptions options_;
  bool inFrame_ = false;
  bool shutDown_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  FrameStep guiPass_;
  FrameStep navigation_;
};

}  // namespace Engine
