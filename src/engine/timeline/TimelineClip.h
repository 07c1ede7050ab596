#pragma once
// One clip of a track: its asset and where it lies on the timeline.
#include <memory>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableAsset.h"

namespace Engine {

class TimelineClip : public Object {
  REFLECT_CLASS(TimelineClip, Object)
 public:
  double start = 0;
  double duration = 0;

  double end() const { return start + duration; }
  PlayableAsset* asset() const { return asset_.get(); }
  void SetAsset(std::unique_ptr<PlayableAsset> asset) { asset_ = std::move(asset); }
  const std::string& displayName() const { return name(); }

  static void Bind(Reflect::ClassBuilder<TimelineClip>& b);

 private:
  std::unique_ptr<PlayableAsset> asset_;
};

}  // namespace Engine
