/*
 * Opens the sound output on first need and mixes the sources once a frame, rendering that frame's
 * worth of samples when the output is loopback. EnsureStarted opens the device and registers
 * mixFrame as an end-of-frame step; Stop undoes both. One shared Output carries the settings and
 * running counts between calls.
 */
#include "engine/audio/AudioSettings.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "engine/mixer/MixerDevice.h"
#include "engine/mixer/MixerError.h"

namespace Engine {
namespace {

struct Output {
  bool speakers = false;
  // Set when opening throws, so the error is logged once and later calls do not try again.
  bool failed = false;
  FrameStep step;
  // Frames owed to the mix: frame times are not whole numbers of samples.
  double owed = 0;
  std::uint64_t mixed = 0;
};

Output& output() {
  static auto* o = new Output();
  return *o;
}

void mixFrame() {
  Output& o = output();
  AudioSource::MixAll();
  if (!Mixer::MixerDevice::IsLoopback()) return;
  // At 44100 Hz a 0.0165 s frame owes 727.65: 727 are rendered and 0.65 carries over, so the next
  // such frame owes 728.3 and renders 728.
  o.owed += static_cast<double>(Time::unscaledDeltaTime()) * Mixer::MixerDevice::Frequency();
  double whole = std::floor(o.owed);
  int frames = static_cast<int>(std::min(whole, static_cast<double>(Mixer::MixerDevice::kHistoryFrames)));
  // Takes off the whole count, not the capped one, so after a long stall the excess is dropped
  // rather than rendered in later frames.
  o.owed -= whole;
  Mixer::MixerDevice::Render(frames);
  o.mixed += static_cast<std::uint64_t>(frames);
}

}  // namespace

void AudioSettings::UseSpeakers(bool speakers) { output().speakers = speakers; }

void AudioSettings::EnsureStarted() {
  Output& o = output();
  if (Mixer::MixerDevice::IsOpen() || o.failed) return;
  try {
    Mixer::MixerDevice::Open(o.speakers ? Mixer::Output::Speakers : Mixer::Output::Loopback, kOutputSampleRate);
  } catch (const Mixer::MixerError& e) {
    o.failed = true;
    Debug::LogError(std::string("Audio: ") + e.what() + "; sound is off");
    return;
  }
  Mixer::MixerDevice::SetListenerGain(AudioListener::volume());
  // A static initializer runs once, so starting again after Stop does not add a second exit
  // handler.
  static bool closesAtExit = (std::atexit([] { Mixer::MixerDevice::Close(); }), true);
  (void)closesAtExit;
  o.step = PlayerLoop::AddStep(FramePhase::EndOfFrame, FrameStepOrder::AudioMix, "audio mix", &mixFrame);
}

void AudioSettings::Stop() {
  Output& o = output();
  o.step.Reset();
  Mixer::MixerDevice::Close();
  // The count in mixed is kept, so dspTime does not fall back to zero after a stop.
  o.owed = 0;
}

bool AudioSettings::started() { return Mixer::MixerDevice::IsOpen(); }

int AudioSettings::outputSampleRate() { return started() ? Mixer::MixerDevice::Frequency() : kOutputSampleRate; }

double AudioSettings::dspTime() {
  int rate = outputSampleRate();
  return rate > 0 ? static_cast<double>(output().mixed) / rate : 0.0;
}

void AudioSettings::Bind(Reflect::ClassBuilder<AudioSettings>& b) {
  b.StaticProperty("outputSampleRate", &AudioSettings::outputSampleRate)
      .StaticProperty("dspTime", &AudioSettings::dspTime);
}

}  // namespace Engine
