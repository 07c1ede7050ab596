/*
 * Gives callers a timeline's tracks in track order, as outputs or as bare pointers, and leaves
 * parsing to TimelineReader.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/TimelineReader.h"

namespace Engine {

std::vector<Reflect::Ref<PlayableBinding>> TimelineAsset::outputs() const {
  std::vector<Reflect::Ref<PlayableBinding>> out;
  for (const auto& t : tracks_) out.push_back(Reflect::MakeRef<PlayableBinding>(t->name(), t.get()));
  return out;
}

// The timeline keeps ownership, so the pointers are good only while it lives and must not be
// deleted.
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
