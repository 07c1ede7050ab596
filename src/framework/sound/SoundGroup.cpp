/*
 * Manages a fixed set of audio sources created once in the constructor and reused from sound to
 * sound. A serial id of 0 marks an agent as free: Choose looks for it, Stop restores it, and
 * SoundComponent fills in the other agent fields when a sound starts. Update must run regularly,
 * because it is what notices that a sound has ended and frees its agent.
 */
#include "framework/sound/SoundGroup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace Framework {

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount, Engine::Transform* parent)
    : name_(std::move(name)),
      avoidBeingReplacedBySamePriority_(avoidBeingReplacedBySamePriority),
      mute_(mute),
      volume_(std::clamp(volume, 0.0f, 1.0f)) {
  auto* root = new Engine::GameObject("Sound Group - " + name_);
  root->transform()->SetParent(parent, false);
  for (int i = 0; i < agentCount; ++i) {
    auto* object = new Engine::GameObject("Sound Agent - " + name_ + " - " + std::to_string(i));
    object->transform()->SetParent(root->transform(), false);
    auto* source = object->AddComponent<Engine::AudioSource>();
    // Keeps a new agent silent until a sound is started on it.
    source->playOnAwake = false;
    agents_.push_back(Agent{source});
  }
}

void SoundGroup::SetMute(bool mute) {
  mute_ = mute;
  for (Agent& agent : agents_) ApplyVolume(agent);
}

void SoundGroup::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  for (Agent& agent : agents_) ApplyVolume(agent);
}

void SoundGroup::ApplyVolume(Agent& agent) const {
  Engine::AudioSource* source = agent.source.Get();
  if (source == nullptr) return;
  source->mute = mute_ || agent.muteInGroup;
  source->volume = volume_ * agent.volumeInGroup;
}

int SoundGroup::PlayingCount() const {
  return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) { return a.serialId != 0; }));
}

// The first free agent wins at once. Otherwise, with agents at priorities 3, 1 and 1 and a new
// sound of 2, the first agent at 1 is returned, since the strict comparison keeps the earlier of
// equals.
SoundGroup::Agent* SoundGroup::Choose(int priority) {
  Agent* candidate = nullptr;
  for (Agent& agent : agents_) {
    if (agent.source.IsNull()) continue;
    if (agent.serialId == 0) return &agent;
    const bool replaceable =
        agent.priority < priority || (agent.priority == priority && !avoidBeingReplacedBySamePriority_);
    if (replaceable && (candidate == nullptr || agent.priority < candidate->priority)) candidate = &agent;
  }
  return candidate;
}

// Without the check for 0, looking up id 0 would return a free agent as if it were playing.
SoundGroup::Agent* SoundGroup::Find(int serialId) {
  for (Agent& agent : agents_)
    if (agent.serialId == serialId && serialId != 0) return &agent;
  return nullptr;
}

// Also works when the source is gone. Priority and volume keep their old values until the next
// start overwrites them.
void SoundGroup::Stop(Agent& agent) {
  if (Engine::AudioSource* source = agent.source.Get()) source->Stop();
  agent.serialId = 0;
  agent.bound = nullptr;
  agent.isBound = false;
}

void SoundGroup::Update() {
  for (Agent& agent : agents_) {
    if (agent.serialId == 0) continue;
    Engine::AudioSource* source = agent.source.Get();
    if (source == nullptr || !source->isPlaying()) {
      Stop(agent);
      continue;
    }
    if (!agent.isBound) continue;
    Engine::GameObject* bound = agent.bound.Get();
    // A sound that follows an object ends with it.
    if (bound == nullptr || !bound->activeInHierarchy()) {
      Stop(agent);
      continue;
    }
    source->transform()->SetPosition(bound->transform()->position());
  }
}

void SoundGroup::Bind(Reflect::ClassBuilder<SoundGroup>& b) {
  using Self = SoundGroup;
  // Mute and Volume have setters that reapply the result to each agent; the other properties can
  // only be read.
  b.Property("Name", &Self::Name)
      .Property("AvoidBeingReplacedBySamePriority", &Self::AvoidBeingReplacedBySamePriority)
      .Property("Mute", &Self::Mute, &Self::SetMute)
      .Property("Volume", &Self::Volume, &Self::SetVolume)
      .Property("SoundAgentCount", &Self::SoundAgentCount)
      .Property("PlayingCount", &Self::PlayingCount);
}

}  // namespace Framework
