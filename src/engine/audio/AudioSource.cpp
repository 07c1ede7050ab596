/*
 * Plays clips, streams and one-shots through mixer voices and brings those voices up to date once
 * per frame. Play, PlayOneShot and QueueStream prepare a voice and start it; MixAll later walks
 * the shared list of sources, places each against the listener and passes on gain, pitch and
 * direction. The same step frees finished one-shots and applies the listener's pause. wantsPlay_
 * records that the main voice should sound and paused_ that the script paused it, which lets Mix
 * tell a held voice from one that ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

using Mixer::MixerDevice;
using Mixer::VoiceState;

// Made on first use and never freed, so a source destroyed while the program exits can still take
// itself off the list.
std::vector<AudioSource*>& sources() {
  static auto* list = new std::vector<AudioSource*>();
  return *list;
}

struct Hearing {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// Without a listener the ears are at the world origin, unrotated: glm's quaternion takes w first,
// so {1, 0, 0, 0} is the identity.
Hearing hearing() {
  Hearing h;
  if (AudioListener* listener = AudioListener::main(); listener != nullptr && listener->transform() != nullptr) {
    h.position = listener->transform()->position();
    h.rotation = listener->transform()->rotation();
  }
  return h;
}

}  // namespace

AudioSource::AudioSource() { sources().push_back(this); }

AudioSource::~AudioSource() {
  std::erase(sources(), this);
  for (Mixer::Id shot : oneShots_) MixerDevice::DestroyVoice(shot);
  MixerDevice::DestroyVoice(voice_);
}

AudioClip* AudioSource::clip() const { return clip_.Get(); }

// Setting the clip it already has changes nothing, so playback goes on. A streaming voice keeps
// its queue, because its sound does not come from the clip. A pendingTime_ of -1 means that no
// start time was asked for.
void AudioSource::SetClip(AudioClip* clip) {
  if (clip_.Get() == clip) return;
  if (voice_ != 0 && !streaming_) MixerDevice::SetBuffer(voice_, 0);
  clip_ = clip;
  wantsPlay_ = false;
  pendingTime_ = -1;
}

// Makes the voice on first need, and again when the old one is no longer live, as after the output
// was closed. A fresh voice has no queued chunks, hence streaming_ is reset. The result can be 0.
Mixer::Id AudioSource::Voice() {
  AudioSettings::EnsureStarted();
  if (!MixerDevice::IsLiveVoice(voice_)) {
    voice_ = MixerDevice::CreateVoice();
    streaming_ = false;
  }
  return voice_;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource.Play: the source on '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "' is disabled or its object is inactive; nothing plays");
    return;
  }
  Mixer::Id voice = Voice();
  paused_ = false;
  // A stream with nothing queued yet only notes the wish to play; QueueStream starts the voice
  // when the first chunk comes.
  if (streaming_) {
    wantsPlay_ = true;
    if (MixerDevice::QueuedChunks(voice) > 0) Start(voice, 1);
    return;
  }
  AudioClip* c = clip();
  if (c == nullptr) return;
  MixerDevice::SetBuffer(voice, c->NativeBuffer());
  // The offset is a place within the buffer, so the buffer is set first. It is used up here: the
  // next Play begins at 0 unless SetTime is called again.
  if (pendingTime_ > 0) MixerDevice::SetOffset(voice, pendingTime_);
  pendingTime_ = -1;
  Start(voice, 1);
  wantsPlay_ = true;
}

void AudioSource::Pause() {
  if (!wantsPlay_ && oneShots_.empty()) return;
  paused_ = true;
  MixerDevice::Pause(voice_);
  for (Mixer::Id shot : oneShots_) MixerDevice::Pause(shot);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Under the listener's pause the voices stay paused; Mix resumes them once that pause ends,
  // since paused_ is already false.
  if (!AudioListener::pause()) {
    if (MixerDevice::State(voice_) == VoiceState::Paused) MixerDevice::Play(voice_);
    for (Mixer::Id shot : oneShots_) MixerDevice::Play(shot);
  }
}

void AudioSource::Stop() {
  wantsPlay_ = false;
  paused_ = false;
  pendingTime_ = -1;
  for (Mixer::Id shot : oneShots_) MixerDevice::DestroyVoice(shot);
  // The two lists run in parallel, index by index, so they are always changed together.
  oneShots_.clear();
  oneShotScales_.clear();
  if (streaming_) ClearStream();
  streaming_ = false;
  MixerDevice::Stop(voice_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    Debug::LogWarning("AudioSource.PlayOneShot: no clip was given");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource.PlayOneShot: the source is disabled or its object is inactive; nothing plays");
    return;
  }
  AudioSettings::EnsureStarted();
  // Each shot gets a voice of its own, so shots overlap one another and the clip.
  Mixer::Id shot = MixerDevice::CreateVoice();
  if (shot == 0) return;
  MixerDevice::SetBuffer(shot, clip->NativeBuffer());
  oneShots_.push_back(shot);
  oneShotScales_.push_back(std::max(volumeScale, 0.0f));
  Start(shot, oneShotScales_.back());
}

// The script's pause counts as not playing, the listener's pause does not. A stream that has run
// dry still counts as playing, because more chunks may come.
bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (streaming_) return wantsPlay_;
  if (wantsPlay_ && (MixerDevice::State(voice_) == VoiceState::Playing || AudioListener::pause())) return true;
  for (Mixer::Id shot : oneShots_)
    if (MixerDevice::State(shot) != VoiceState::Stopped) return true;
  return false;
}

float AudioSource::time() const {
  VoiceState state = MixerDevice::State(voice_);
  if (state == VoiceState::Playing || state == VoiceState::Paused) return static_cast<float>(MixerDevice::Offset(voice_));
  return std::max(pendingTime_, 0.0f);
}

void AudioSource::SetTime(float seconds) {
  AudioClip* c = clip();
  float length = c != nullptr ? c->length() : 0.0f;
  // NaN and infinity become 0, and without a clip the length is 0, so the result is 0 too. A voice
  // that plays or is paused moves at once; otherwise the time waits for Play.
  seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
  VoiceState state = MixerDevice::State(voice_);
  if (!streaming_ && (state == VoiceState::Playing || state == VoiceState::Paused))
    MixerDevice::SetOffset(voice_, seconds);
  else
    pendingTime_ = seconds;
}

// With volume 0.8, spatialBlend 0.5, minDistance 1 and logarithmic rolloff, distance 4 fades to
// 1/4 and gives 0.8 × (0.5 + 0.5 × 0.25) = 0.5. Logarithmic fading stops at maxDistance and keeps
// that level; linear fading reaches 0 there.
float AudioSource::GainAt(float distance) const {
  if (mute) return 0;
  float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  // Keeps nearest above 0 and farthest no smaller than nearest. If they are equal, the linear
  // branch returns 0 before it would divide by their difference.
  float nearest = std::max(minDistance, 1e-3f), farthest = std::max(maxDistance, nearest);
  float fade = 1;
  if (distance > nearest) {
    if (rolloffMode == AudioRolloffMode::Linear)
      fade = distance >= farthest ? 0.0f : (farthest - distance) / (farthest - nearest);
    else
      fade = nearest / std::min(distance, farthest);
  }
  return std::max(volume, 0.0f) * (1 - blend + blend * fade);
}

void AudioSource::QueueStream(const std::int16_t* samples, std::size_t frames, int channels, int frequency) {
  if (frames == 0 || frequency <= 0) return;
  // Must come before streaming_ is read, since Voice resets that flag when it makes a new voice.
  Mixer::Id voice = Voice();
  if (voice == 0) return;
  if (!streaming_) {
    MixerDevice::SetBuffer(voice, 0);
    streaming_ = true;
  }
  MixerDevice::Queue(voice, samples, frames, channels, frequency);
  streamChunks_.push_back({frames, frequency});
  // 480 frames at 48000 Hz add 0.01 seconds.
  streamQueued_ += static_cast<double>(frames) / frequency;
  if (wantsPlay_ && !paused_ && !AudioListener::pause() && MixerDevice::State(voice) != VoiceState::Playing)
    MixerDevice::Play(voice);
}

void AudioSource::ClearStream() {
  MixerDevice::ClearQueue(voice_);
  streamChunks_.clear();
  streamQueued_ = 0;
}

void AudioSource::ApplyParams(Mixer::Id voice, float gain, const float position[3]) const {
  Mixer::VoiceParams p;
  p.gain = gain;
  p.pitch = pitch;
  // Only the clip's voice may loop: a looping one-shot would never stop, and Mix frees a shot only
  // once it has stopped.
  p.looping = loop && voice == voice_ && !streaming_;
  if (position != nullptr) std::copy(position, position + 3, p.position);
  MixerDevice::SetParams(voice, p);
}

void AudioSource::Mix(const float position[3], float distance, bool paused) {
  float gain = GainAt(distance);
  if (MixerDevice::IsLiveVoice(voice_)) {
    ApplyParams(voice_, gain, position);
    if (streaming_) {
      // The mixer plays chunks in the order they were queued, so the finished ones are the oldest
      // entries of streamChunks_.
      for (int done = MixerDevice::Unqueue(voice_); done > 0 && !streamChunks_.empty(); --done) {
        streamQueued_ -= static_cast<double>(streamChunks_.front().frames) / streamChunks_.front().frequency;
        streamChunks_.erase(streamChunks_.begin());
      }
      // Clears the rounding error that repeated adding and subtracting leaves behind.
      if (streamChunks_.empty()) streamQueued_ = 0;
    }
    VoiceState state = MixerDevice::State(voice_);
    bool held = wantsPlay_ && !paused_;
    if (paused && state == VoiceState::Playing) MixerDevice::Pause(voice_);
    if (!paused && held && state == VoiceState::Paused) MixerDevice::Play(voice_);
    // A stream that ran dry goes on as soon as it has chunks again.
    if (!paused && held && streaming_ && state == VoiceState::Stopped && MixerDevice::QueuedChunks(voice_) > 0)
      MixerDevice::Play(voice_);
    // A clip that reached its end is no longer wanted; a stream stays wanted, so that it can go on
    // with later chunks.
    if (!streaming_ && state == VoiceState::Stopped) wantsPlay_ = false;
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    Mixer::Id shot = oneShots_[i];
    VoiceState state = MixerDevice::State(shot);
    if (state == VoiceState::Stopped) {
      MixerDevice::DestroyVoice(shot);
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      oneShotScales_.erase(oneShotScales_.begin() + static_cast<std::ptrdiff_t>(i));
      // The next shot has moved into slot i, so i stays as it is.
      continue;
    }
    ApplyParams(shot, gain * oneShotScales_[i], position);
    if (paused && state == VoiceState::Playing) MixerDevice::Pause(shot);
    if (!paused && !paused_ && state == VoiceState::Paused) MixerDevice::Play(shot);
    ++i;
  }
}

void AudioSource::MixAll() {
  if (!MixerDevice::IsOpen()) return;
  bool paused = AudioListener::pause();
  for (AudioSource* source : sources()) {
    if (source->voice_ == 0 && source->oneShots_.empty()) continue;
    Placement p = source->Place();
    source->Mix(p.position, p.distance, paused);
  }
}

// Turns the offset into the listener's own axes. With an unrotated listener at the origin, a
// source at (3, 0, 4) has distance 5 and position (0.6, 0, 0.8). Only the direction is passed on,
// because GainAt already accounts for distance. Without spatial blend, or almost on top of the
// listener, the position stays 0, which also avoids dividing by a length near 0.
AudioSource::Placement AudioSource::Place() const {
  Hearing h = hearing();
  Vector3 world = transform() != nullptr ? transform()->position() : Vector3(0);
  Vector3 local = glm::inverse(h.rotation) * (world - h.position);
  Placement p;
  p.distance = glm::length(local);
  if (spatialBlend > 0 && p.distance > 1e-4f) {
    Vector3 direction = local / p.distance;
    p.position[0] = direction.x;
    p.position[1] = direction.y;
    p.position[2] = direction.z;
  }
  return p;
}

void AudioSource::Start(Mixer::Id voice, float scale) const {
  // Placed before it starts, so that it does not glide in from nowhere.
  Placement p = Place();
  ApplyParams(voice, GainAt(p.distance) * scale, p.position);
  if (!AudioListener::pause()) MixerDevice::Play(voice);
}

// All three activation hooks end here. wasActive_ lets only real changes through, so playOnAwake
// starts the clip once per activation however many hooks fire.
void AudioSource::ActiveChanged() {
  bool active = isActiveAndEnabled();
  if (active == wasActive_) return;
  wasActive_ = active;
  if (active && playOnAwake && clip() != nullptr) Play();
  if (!active) Stop();
}

void AudioSource::Attached() { ActiveChanged(); }
void AudioSource::HierarchyActivationChanged() { ActiveChanged(); }
void AudioSource::EnabledChanged() { ActiveChanged(); }

void AudioSource::Destroying() {
  Stop();
  MixerDevice::DestroyVoice(voice_);
  // With voice_ at 0 and the one-shots cleared by Stop, MixAll passes over this source until its
  // destructor takes it off the list.
  voice_ = 0;
}

void AudioSource::Bind(Reflect::ClassBuilder<AudioSource>& b) {
  b.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Property("time", &AudioSource::time, &AudioSource::SetTime)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot", &AudioSource::PlayOneShot, {"clip", Reflect::Arg("volumeScale", 1.0f)});
}

}  // namespace Engine
