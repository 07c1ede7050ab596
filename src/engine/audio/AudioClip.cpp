/*
 * Holds decoded 16-bit samples and hands them to the mixer on demand. Parse builds a clip from
 * file bytes and gives it to the caller, while Create makes a silent one that stays in a shared
 * list until DestroyNow. The samples are the master copy: SetData changes them and drops the
 * mixer's buffer, and NativeBuffer builds a new one when next asked.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"

namespace Engine {
namespace {

// Clips that scripts make: the engine owns them until Object.Destroy, as it
// owns loaded assets, so a script's handle stays valid between frames.
std::vector<std::unique_ptr<AudioClip>>& scriptMade() {
  static auto* made = new std::vector<std::unique_ptr<AudioClip>>();
  return *made;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmSound sound) : Object(std::move(name)), sound_(std::move(sound)) {}

AudioClip::~AudioClip() { Mixer::MixerDevice::DestroyBuffer(buffer_); }

std::unique_ptr<AudioClip> AudioClip::Parse(std::string_view bytes, const std::string& name) {
  // On fewer than four bytes substr gives a shorter view, which matches neither mark, so short or
  // empty input ends at the throw.
  if (bytes.substr(0, 4) == "OggS") return std::make_unique<AudioClip>(name, OggReader::Read(bytes, name));
  if (bytes.substr(0, 4) == "RIFF") return std::make_unique<AudioClip>(name, WavReader::Read(bytes, name));
  throw AudioClipError(name + ": neither a WAV nor an Ogg Vorbis file");
}

AudioClip* AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
  // The test against 1 comes first, so a negative length never reaches the cast, where it would
  // turn into a huge number.
  if (lengthSamples < 1 || static_cast<std::size_t>(lengthSamples) > WavReader::kMaxFrames)
    throw std::invalid_argument("AudioClip.Create: a length of " + std::to_string(lengthSamples) + " frames");
  if (channels < 1 || channels > 2) throw std::invalid_argument("AudioClip.Create: " + std::to_string(channels) + " channels; 1 or 2 are supported");
  if (frequency < 1000 || frequency > 192000)
    throw std::invalid_argument("AudioClip.Create: a rate of " + std::to_string(frequency) + " Hz is outside 1000..192000");
  PcmSound sound;
  sound.channels = channels;
  sound.frequency = frequency;
  // Multiplied as size_t, not int; 48000 stereo frames take 96000 samples.
  sound.samples.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0);
  return scriptMade().emplace_back(std::make_unique<AudioClip>(name, std::move(sound))).get();
}

void AudioClip::DestroyNow() {
  auto& made = scriptMade();
  auto it = std::find_if(made.begin(), made.end(), [this](const auto& c) { return c.get() == this; });
  if (it == made.end()) return Object::DestroyNow();
  // Ownership moves to a local so the list is already in order when the destructor runs at the
  // closing brace. From then on this object is gone.
  std::unique_ptr<AudioClip> owned = std::move(*it);
  made.erase(it);
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  // An offset equal to the frame count passes, writes nothing and returns true. The bound also
  // keeps the subtraction below from going under zero.
  if (offsetSamples < 0 || static_cast<std::size_t>(offsetSamples) > sound_.frames()) return false;
  std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(sound_.channels);
  std::size_t count = std::min(data.size(), sound_.samples.size() - at);
  for (std::size_t i = 0; i < count; ++i) {
    float v = std::isfinite(data[i]) ? std::clamp(data[i], -1.0f, 1.0f) : 0.0f;
    // After clamping, 1 becomes 32767, -1 becomes -32767, and 0.5, at 16383.5, rounds away from
    // zero to 16384.
    sound_.samples[at + i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  Mixer::MixerDevice::DestroyBuffer(buffer_);
  buffer_ = 0;
  return true;
}

float AudioClip::length() const {
  return sound_.frequency == 0 ? 0.0f : static_cast<float>(static_cast<double>(sound_.frames()) / sound_.frequency);
}

Mixer::Id AudioClip::NativeBuffer() {
  AudioSettings::EnsureStarted();
  if (!Mixer::MixerDevice::IsOpen() || sound_.frames() == 0) return 0;
  // A buffer is made only when the mixer does not report the stored id as live, from the samples
  // as they are then.
  if (!Mixer::MixerDevice::IsLiveBuffer(buffer_))
    buffer_ = Mixer::MixerDevice::CreateBuffer(sound_.samples.data(), sound_.frames(), sound_.channels, sound_.frequency);
  return buffer_;
}

void AudioClip::Bind(Reflect::ClassBuilder<AudioClip>& b) {
  b.Property("length", &AudioClip::length)
      .Property("channels", &AudioClip::channels)
      .Property("frequency", &AudioClip::frequency)
      .Property("samples", &AudioClip::samples)
      .StaticMethod("Create", &AudioClip::Create, {"name", "lengthSamples", "channels", "frequency"})
      .Method("SetData", &AudioClip::SetData, {"data", "offsetSamples"});
}

}  // namespace Engine
