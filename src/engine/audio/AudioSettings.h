#pragma once
// The audio output. It opens when a sound first needs it: OpenAL Soft's
// loopback device by default, which mixes at the end of each frame exactly
// the frame's unscaled time of sound into memory, so runs without a sound
// card (tests, CI, servers) hear real samples; or the speakers, when asked
// for before the first sound.
#include "reflect/ClassBuilder.h"

namespace Engine {

class AudioSettings {
 public:
  static constexpr int kOutputSampleRate = 48000;

  // Before the output opens: true sends the mix to the speakers.
  static void UseSpeakers(bool speakers);
  // Opens the output if it is not open; a failure is logged once, and sound
  // stays off for the run.
  static void EnsureStarted();
  // Closes the output; clips and sources make their mixer objects again when
  // they next play.
  static void Stop();
  static bool started();

  static int outputSampleRate();
  // Seconds of sound mixed so far.
  static double dspTime();

  static void Bind(Reflect::ClassBuilder<AudioSettings>& b);
};

}  // namespace Engine
