#pragma once
// A track of a timeline: clips in time order, and one output whose stream
// name is the track's name; a director binds an object to it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/timeline/TimelineClip.h"

namespace Engine {

class TrackAsset : public Object {
  REFLECT_CLASS(TrackAsset, Object)
 public:
  const std::vector<std::unique_ptr<TimelineClip>>& clips() const { return clips_; }
  void AddClip(std::unique_ptr<TimelineClip> clip) { clips_.push_back(std::move(clip)); }
  std::vector<TimelineClip*> GetClips() const;

  static void Bind(Reflect::ClassBuilder<TrackAsset>& b);

 private:
  std::vector<std::unique_ptr<TimelineClip>> clips_;
};

}  // namespace Engine
