/*
 * Holds the parts of a timeline that work on its ownership chain: a timeline owns tracks, a track
 * owns clips, a clip owns its asset. The list getters walk one level of that chain and return new
 * vectors of bare pointers, while Parse hands the text to TimelineReader. The Bind functions
 * register these getters for reflection.
 */
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineReader.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

void TimelineClip::Bind(Reflect::ClassBuilder<TimelineClip>& b) {
  b.ReadOnlyField("start", &TimelineClip::start)
      .ReadOnlyField("duration", &TimelineClip::duration)
      .Property("end", &TimelineClip::end)
      .Property("displayName", &TimelineClip::displayName)
      .Property("asset", &TimelineClip::asset);
}

// Changing the returned vector does not change the track; its pointers last as long as the track
// does.
std::vector<TimelineClip*> TrackAsset::GetClips() const {
  std::vector<TimelineClip*> out;
  for (const auto& c : clips_) out.push_back(c.get());
  return out;
}

void TrackAsset::Bind(Reflect::ClassBuilder<TrackAsset>& b) { b.Method("GetClips", &TrackAsset::GetClips); }

std::vector<Reflect::Ref<PlayableBinding>> TimelineAsset::outputs() const {
  std::vector<Reflect::Ref<PlayableBinding>> out;
  for (const auto& t : tracks_) out.push_back(Reflect::MakeRef<PlayableBinding>(t->name(), t.get()));
  return out;
}

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
  std::vector<TrackAsset*> out;
  for (const auto& t : tracks_) out.push_back(t.get());
  return out;
}

std::unique_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, const std::string& file) {
  return TimelineReader::Read(text, file);
}

void TimelineAsset::Bind(Reflect::ClassBuilder<TimelineAsset>& b) {
  b.Property("duration", &TimelineAsset::duration)
      .Property("outputs", &TimelineAsset::outputs)
      .Method("GetOutputTracks", &TimelineAsset::GetOutputTracks);
}

}  // namespace Engine
