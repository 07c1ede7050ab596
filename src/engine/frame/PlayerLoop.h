#pragma once
// The steps that higher layers register into the frame's phases. Within a
// phase the engine's own work has order 0; steps run by ascending order, ties
// in registration order, steps of order 0 after the engine's work. FixedUpdate
// steps run once per physics step. A step that throws is logged; the frame goes
// on and the step runs again next frame.
#include <functional>
#include <string>

#include "engine/frame/FramePhase.h"

namespace Engine {

class PlayerLoop {
 public:
  static int AddStep(FramePhase phase, int order, std::string name, std::function<void()> step);
  // Unknown ids are ignored; a step removed while its phase runs does not run
  // again, not even later in that phase.
  static void RemoveStep(int id);
  static bool HasStep(int id);

  // Runs the phase: steps ordered below 0, then `engineWork`, then the rest.
  // Steps added while the phase runs take part from its next run.
  static void RunPhase(FramePhase phase, const std::function<void()>& engineWork = {});
};

}  // namespace Engine
