#pragma once
// A timeline: tracks of clips, and its duration (given, or the end of its
// last clip). Read from a ".playable" file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/PlayableBinding.h"
#include "engine/timeline/TrackAsset.h"
#include "reflect/Ref.h"

namespace Engine {

class TimelineAsset : public PlayableAsset {
  REFLECT_CLASS(TimelineAsset, PlayableAsset)
 public:
  double duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds; }
  const std::vector<std::unique_ptr<TrackAsset>>& tracks() const { return tracks_; }
  void AddTrack(std::unique_ptr<TrackAsset> track) { tracks_.push_back(std::move(track)); }
  // One output per track, in track order.
  std::vector<Reflect::Ref<PlayableBinding>> outputs() const;
  std::vector<TrackAsset*> GetOutputTracks() const;

  // Throws AssetFormatError naming the file and field.
  static std::unique_ptr<TimelineAsset> Parse(std::string_view text, const std::string& file);

  static void Bind(Reflect::ClassBuilder<TimelineAsset>& b);

 private:
  double duration_ = 0;
  std::vector<std::unique_ptr<TrackAsset>> tracks_;
};

}  // namespace Engine
