#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"

namespace Engine {

AudioClip::AudioClip(std::string name, PcmSound sound) : Object(std::move(name)), sound_(std::move(sound)) {}

AudioClip::~AudioClip() { Mixer::MixerDevice::DestroyBuffer(buffer_); }

std::unique_ptr<AudioClip> AudioClip::Parse(std::string_view bytes, const std::string& name) {
  if (bytes.substr(0, 4) == "OggS") return std::make_unique<AudioClip>(name, OggReader::Read(bytes, name));
  if (bytes.substr(0, 4) == "RIFF") return std::make_unique<AudioClip>(name, WavReader::Read(bytes, name));
  throw AudioClipError(name + ": neither a WAV nor an Ogg Vorbis file");
}

float AudioClip::length() const {
  return sound_.frequency == 0 ? 0.0f : static_cast<float>(static_cast<double>(sound_.frames()) / sound_.frequency);
}

Mixer::Id AudioClip::NativeBuffer() {
  AudioSettings::EnsureStarted();
  if (!Mixer::MixerDevice::IsOpen() || sound_.frames() == 0) return 0;
  if (!Mixer::MixerDevice::IsLiveBuffer(buffer_))
    buffer_ = Mixer::MixerDevice::CreateBuffer(sound_.samples.data(), sound_.frames(), sound_.channels, sound_.frequency);
  return buffer_;
}

void AudioClip::Bind(Reflect::ClassBuilder<AudioClip>& b) {
  b.Property("length", &AudioClip::length)
      .Property("channels", &AudioClip::channels)
      .Property("frequency", &AudioClip::frequency)
      .Property("samples", &AudioClip::samples);
}

}  // namespace Engine
