/*
 * Keeps a clip's events sorted by time and leaves parsing to AnimationClipReader. Replacing the
 * list goes through the same insertion as adding one event, so input in any order ends up sorted
 * and null entries are dropped.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/AnimationClipReader.h"

namespace Engine {

void AnimationClip::SetEvents(std::vector<Reflect::Ref<AnimationEvent>> events) {
  events_.clear();
  for (auto& e : events) AddEvent(std::move(e));
}

void AnimationClip::AddEvent(Reflect::Ref<AnimationEvent> event) {
  if (!event) return;
  // Finds the first later event, so equal times keep the order they were added: with events at
  // 0.2, 0.5 and 0.9, another 0.5 goes in at index 2. The search relies on the list being sorted,
  // so an event's time should not change once it is added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event->time,
                             [](float t, const Reflect::Ref<AnimationEvent>& e) { return t < e->time; });
  events_.insert(at, std::move(event));
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& file) {
  return AnimationClipReader::Read(text, file);
}

void AnimationClip::Bind(Reflect::ClassBuilder<AnimationClip>& b) {
  b.Property("length", &AnimationClip::length)
      .Property("isLooping", &AnimationClip::isLooping)
      .Property("frameRate", &AnimationClip::frameRate)
      .Property("events", &AnimationClip::events, &AnimationClip::SetEvents)
      .Method("AddEvent", &AnimationClip::AddEvent, {"evt"});
}

}  // namespace Engine
