/*
 * Keeps a list of the existing listeners, and the master volume and pause flag they share.
 * Constructor and destructor maintain the list, main picks from it, and volume changes go on to
 * the mixer.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSettings.h"
#include "engine/mixer/MixerDevice.h"

namespace Engine {
namespace {

struct Listeners {
  std::vector<AudioListener*> all;
  float volume = 1;
  bool paused = false;
};

Listeners& listeners() {
  // Left on the heap for good, so a listener destroyed during exit can still take itself off the
  // list.
  static auto* l = new Listeners();
  return *l;
}

}  // namespace

AudioListener::AudioListener() { listeners().all.push_back(this); }

AudioListener::~AudioListener() { std::erase(listeners().all, this); }

AudioListener* AudioListener::main() {
  // Goes in order of construction, so of two enabled listeners the one made first is heard.
  for (AudioListener* listener : listeners().all)
    if (listener->isActiveAndEnabled()) return listener;
  return nullptr;
}

float AudioListener::volume() { return listeners().volume; }

void AudioListener::SetVolume(float volume) {
  // The clamped value is kept here as well, because AudioSettings::EnsureStarted applies it again
  // whenever it opens the mixer.
  listeners().volume = std::clamp(volume, 0.0f, 1.0f);
  Mixer::MixerDevice::SetListenerGain(listeners().volume);
}

bool AudioListener::pause() { return listeners().paused; }

// Just sets the flag; nothing reaches the mixer from here, so code that plays sources has to read
// pause().
void AudioListener::SetPause(bool paused) { listeners().paused = paused; }

std::vector<float> AudioListener::GetOutputData(int count, int channel) {
  if (count < 0 || count > Mixer::MixerDevice::kHistoryFrames)
    throw std::invalid_argument("AudioListener.GetOutputData: " + std::to_string(count) + " samples is outside 0.." +
                                std::to_string(Mixer::MixerDevice::kHistoryFrames));
  if (channel < 0 || channel >= Mixer::MixerDevice::kChannels)
    throw std::invalid_argument("AudioListener.GetOutputData: channel " + std::to_string(channel) + " is outside 0..1");
  return Mixer::MixerDevice::LatestOutput(count, channel);
}

void AudioListener::Bind(Reflect::ClassBuilder<AudioListener>& b) {
  b.StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume)
      .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause)
      .StaticMethod("GetOutputData", &AudioListener::GetOutputData, {"count", "channel"});
}

}  // namespace Engine
