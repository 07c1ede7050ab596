#pragma once
// The steps that higher layers register into the frame's phases. Within a
// phase the engine's own work has order 0; steps run by ascending order, ties
// in registration order, steps of order 0 after the engine's work. FixedUpdate
// steps run once per physics step. A step that throws is logged; the frame goes
// on and the step runs again next frame. The orders of the Update steps are
// named in FrameStepOrder.
#include <functional>
#include <string>

#include "engine/frame/FramePhase.h"
#include "engine/frame/FrameStep.h"

namespace Engine {

class PlayerLoop {
 public:
  // The step stays registered while the returned handle holds it.
  [[nodiscard]] static FrameStep AddStep(FramePhase phase, int order, std::string name, std::function<void()> step);

  // Runs the phase: steps ordered below 0, then `engineWork`, then the rest.
  // Steps added while the phase runs take part from its next run.
  static void RunPhase(FramePhase phase, const std::function<void()>& engineWork = {});

 private:
  friend class FrameStep;
  // Unknown ids are ignored; a step removed while its phase runs does not run
  // again, not even later in that phase, and its function lives on until the
  // phase ends, so a step may remove itself.
  static void RemoveStep(int id);
  static bool HasStep(int id);
};

}  // namespace Engine
