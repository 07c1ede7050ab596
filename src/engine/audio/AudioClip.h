#pragma once
// A sound held in memory: WAV or Ogg Vorbis, decoded once when loaded, its
// samples sent to the mixer when it first plays.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/PcmSound.h"
#include "engine/core/Object.h"
#include "engine/mixer/MixerDevice.h"

namespace Engine {

class AudioClip : public Object {
  REFLECT_CLASS(AudioClip, Object)
 public:
  AudioClip() = default;
  AudioClip(std::string name, PcmSound sound);
  ~AudioClip() override;

  // A silent clip of `lengthSamples` frames, for SetData to fill. Throws
  // std::invalid_argument for a size, channel count or rate it cannot have.
  static AudioClip* Create(const std::string& name, int lengthSamples, int channels, int frequency);
  // Interleaved samples from -1 to 1 written from frame `offsetSamples` on;
  // what runs past the end is dropped. The clip is sent to the mixer again.
  bool SetData(const std::vector<float>& data, int offsetSamples);

  // The file's kind comes from its first bytes ("RIFF…WAVE" or "OggS").
  // Throws AudioClipError naming `name` and the fault.
  static std::unique_ptr<AudioClip> Parse(std::string_view bytes, const std::string& name);

  // Seconds.
  float length() const;
  int channels() const { return sound_.channels; }
  int frequency() const { return sound_.frequency; }
  // Frames (a sample of every channel).
  int samples() const { return static_cast<int>(sound_.frames()); }
  const PcmSound& sound() const { return sound_; }

  // The mixer's buffer, made on first use; 0 while no output is open.
  Mixer::Id NativeBuffer();

  static void Bind(Reflect::ClassBuilder<AudioClip>& b);

 protected:
  // A clip a script made goes with Object.Destroy; others are assets and refuse.
  void DestroyNow() override;

 private:
  PcmSound sound_;
  Mixer::Id buffer_ = 0;
};

}  // namespace Engine
