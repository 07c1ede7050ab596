/*
 * Lists a track's clips as bare pointers in stored order, the track keeping ownership, and
 * registers that for reflection.
 */
#include "engine/timeline/TrackAsset.h"

namespace Engine {

std::vector<TimelineClip*> TrackAsset::GetClips() const {
  std::vector<TimelineClip*> out;
  for (const auto& c : clips_) out.push_back(c.get());
  return out;
}

void TrackAsset::Bind(Reflect::ClassBuilder<TrackAsset>& b) { b.Method("GetClips", &TrackAsset::GetClips); }

}  // namespace Engine
