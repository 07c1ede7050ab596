/*
 * Registers a clip's timing, name and asset for reflection, none of them with a setter; end is
 * computed on each read.
 */
#include "engine/timeline/TimelineClip.h"

namespace Engine {

void TimelineClip::Bind(Reflect::ClassBuilder<TimelineClip>& b) {
  b.ReadOnlyField("start", &TimelineClip::start)
      .ReadOnlyField("duration", &TimelineClip::duration)
      .Property("end", &TimelineClip::end)
      .Property("displayName", &TimelineClip::displayName)
      .Property("asset", &TimelineClip::asset);
}

}  // namespace Engine
