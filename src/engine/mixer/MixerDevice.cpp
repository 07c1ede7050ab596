/*
 * Plays sound through OpenAL, either on the system's device or on a loopback device that mixes
 * into memory on request. One shared state holds the device, the context and the names of buffers
 * and voices, and Open must succeed before any can be created. Callers hold ids that join an
 * OpenAL name to the generation of its Open, and calls with a stale id do nothing. A voice plays
 * one buffer from SetBuffer or a stream of chunks from Queue. In loopback, Render fills a ring of
 * samples that LatestOutput reads.
 */
#include "engine/mixer/MixerDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/mixer/MixerError.h"

namespace Engine::Mixer {
namespace {

// The whole state of the output. A non-null context is what marks it as open.
struct Mix {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int frequency = 0;
  // Goes up with each successful Open, so ids from an earlier one no longer match.
  std::uint32_t generation = 0;
  // Looked up by openLoopback, as it belongs to an extension; Render calls it only in loopback.
  LPALCRENDERSAMPLESSOFT render = nullptr;
  // Holds buffers from CreateBuffer only; chunks made by Queue belong to their voice's queue.
  std::set<ALuint> buffers;
  std::set<ALuint> voices;
  // Interleaved stereo, a ring of kHistoryFrames frames; `written` counts all frames ever.
  std::vector<float> history;
  std::uint64_t written = 0;
  std::vector<float> scratch;
};

Mix& state() {
  static Mix s;
  return s;
}

// The generation fills the high 32 bits: name 5 in generation 2 becomes 0x200000005. The first
// Open sets generation 1, which keeps ids apart from 0, the "none" value.
Id idOf(ALuint name) { return static_cast<Id>(state().generation) << 32 | name; }

// The AL name of a live id, or 0.
ALuint nameOf(Id id) {
  // Close leaves the generation as it was, so the context test is what rejects ids while the
  // output is closed.
  const Mix& s = state();
  if (s.context == nullptr || static_cast<std::uint32_t>(id >> 32) != s.generation) return 0;
  return static_cast<ALuint>(id & 0xffffffffu);
}

// The generation does not show that a voice still exists, so its name must also be in the set.
ALuint liveVoice(Id id) {
  ALuint name = nameOf(id);
  return state().voices.count(name) != 0 ? name : 0;
}

// Only 16-bit mono and stereo are mapped, so callers must pass 1 or 2 channels.
ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// The context is made non-current, then destroyed, and the device closed last, since a context
// lives on its device. The null checks let it clean up a half-finished Open.
void closeDevice(Mix& s) {
  if (s.context != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device != nullptr) alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
}

// Releases what Open has acquired before throwing, so the output stays closed and Open can be
// tried again.
[[noreturn]] void fail(Mix& s, const std::string& why) {
  closeDevice(s);
  throw MixerError("cannot open the audio output: " + why);
}

ALCdevice* openLoopback(Mix& s, int frequency) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) fail(s, "OpenAL has no loopback device (ALC_SOFT_loopback)");
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || supported == nullptr || s.render == nullptr) fail(s, "the loopback functions are missing");
  ALCdevice* device = open(nullptr);
  if (device == nullptr) fail(s, "the loopback device does not open");
  if (!supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    // The device is not yet stored in the state, so fail would not close it.
    alcCloseDevice(device);
    fail(s, "the loopback device cannot mix float stereo at " + std::to_string(frequency) + " Hz");
  }
  return device;
}

}  // namespace

void MixerDevice::Open(Output output, int frequency) {
  Mix& s = state();
  // While open, a further call changes nothing, even with another output or frequency.
  if (s.context != nullptr) return;
  if (frequency < 8000 || frequency > 192000) fail(s, "a frequency of " + std::to_string(frequency) + " Hz");
  s.loopback = output == Output::Loopback;
  s.device = s.loopback ? openLoopback(s, frequency) : alcOpenDevice(nullptr);
  if (s.device == nullptr) fail(s, "no sound device");
  std::vector<ALCint> attributes;
  if (s.loopback)
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                  frequency};
  // Plain panning, so that the same scene mixes to the same samples everywhere.
  if (alcIsExtensionPresent(s.device, "ALC_SOFT_HRTF")) attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  // The attributes are key and value pairs, and OpenAL reads on until this zero.
  attributes.push_back(0);
  s.context = alcCreateContext(s.device, attributes.data());
  if (s.context == nullptr || alcMakeContextCurrent(s.context) == ALC_FALSE) fail(s, "no OpenAL context");
  // The device may run at another rate than requested, so the real one is read back; the request
  // stands only if the query yields nothing positive.
  ALCint actual = frequency;
  alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &actual);
  s.frequency = actual > 0 ? actual : frequency;
  // Attenuation is the caller's; OpenAL only pans.
  alDistanceModel(AL_NONE);
  // Reached only when everything above succeeded, so a failed Open uses up no generation.
  ++s.generation;
  s.history.assign(static_cast<std::size_t>(kHistoryFrames) * kChannels, 0.0f);
  s.written = 0;
}

void MixerDevice::Close() {
  Mix& s = state();
  if (s.context == nullptr) return;
  // OpenAL will not delete a buffer that is still attached, so voices let go first, then sources,
  // buffers and the context follow. The sample history stays readable after closing.
  for (ALuint voice : s.voices) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
  }
  for (ALuint voice : s.voices) alDeleteSources(1, &voice);
  for (ALuint buffer : s.buffers) alDeleteBuffers(1, &buffer);
  s.voices.clear();
  s.buffers.clear();
  closeDevice(s);
}

bool MixerDevice::IsOpen() { return state().context != nullptr; }
bool MixerDevice::IsLoopback() { return IsOpen() && state().loopback; }
int MixerDevice::Frequency() { return IsOpen() ? state().frequency : 0; }

bool MixerDevice::IsLiveBuffer(Id buffer) {
  ALuint name = nameOf(buffer);
  return name != 0 && state().buffers.count(name) != 0;
}

bool MixerDevice::IsLiveVoice(Id voice) { return liveVoice(voice) != 0; }

void MixerDevice::Render(int frames) {
  Mix& s = state();
  if (!IsLoopback() || frames <= 0) return;
  // One call renders at most a full ring; a longer stretch takes several calls.
  frames = std::min(frames, kHistoryFrames);
  s.scratch.resize(static_cast<std::size_t>(frames) * kChannels);
  s.render(s.device, s.scratch.data(), frames);
  for (int f = 0; f < frames; ++f) {
    // Frame n lives in slot n modulo the ring size, so new frames replace the oldest: in a ring of
    // 8, frame 10 goes to slot 2.
    std::size_t at = static_cast<std::size_t>((s.written + f) % kHistoryFrames) * kChannels;
    s.history[at] = s.scratch[static_cast<std::size_t>(f) * kChannels];
    s.history[at + 1] = s.scratch[static_cast<std::size_t>(f) * kChannels + 1];
  }
  s.written += static_cast<std::uint64_t>(frames);
}

// Returns one channel, oldest sample first and newest last, always `count` long after clamping. An
// invalid channel gives silence.
std::vector<float> MixerDevice::LatestOutput(int count, int channel) {
  const Mix& s = state();
  count = std::clamp(count, 0, kHistoryFrames);
  std::vector<float> out(static_cast<std::size_t>(count), 0.0f);
  if (channel < 0 || channel >= kChannels || s.history.empty()) return out;
  for (int i = 0; i < count; ++i) {
    std::uint64_t back = static_cast<std::uint64_t>(count - i);
    // Frames from before the first render stay 0: with 2 written and 4 wanted, entries 0 and 1 are
    // skipped and entries 2 and 3 receive frames 0 and 1.
    if (back > s.written) continue;
    std::size_t at = static_cast<std::size_t>((s.written - back) % kHistoryFrames) * kChannels;
    out[static_cast<std::size_t>(i)] = s.history[at + static_cast<std::size_t>(channel)];
  }
  return out;
}

Id MixerDevice::CreateBuffer(const std::int16_t* samples, std::size_t frames, int channels, int frequency) {
  if (!IsOpen()) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // OpenAL copies the samples, so the caller may free them afterwards. The size is in bytes: 100
  // stereo frames take 100 * 2 * 2 = 400.
  alBufferData(buffer, formatOf(channels), samples,
               static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)), frequency);
  state().buffers.insert(buffer);
  return idOf(buffer);
}

void MixerDevice::DestroyBuffer(Id buffer) {
  ALuint name = nameOf(buffer);
  // The erase doubles as the check that this is a known buffer.
  if (name == 0 || state().buffers.erase(name) == 0) return;
  // A voice still playing it lets go first, or OpenAL keeps the buffer.
  for (ALuint voice : state().voices) {
    ALint attached = 0;
    alGetSourcei(voice, AL_BUFFER, &attached);
    if (static_cast<ALuint>(attached) == name) {
      alSourceStop(voice);
      alSourcei(voice, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &name);
}

Id MixerDevice::CreateVoice() {
  if (!IsOpen()) return 0;
  ALuint voice = 0;
  alGenSources(1, &voice);
  // Positions are taken relative to the listener, so SetParams expects offsets from it.
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  state().voices.insert(voice);
  return idOf(voice);
}

void MixerDevice::DestroyVoice(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return;
  // Must run while the id still resolves, so the name leaves the set only at the end.
  ClearQueue(voice);
  alSourcei(name, AL_BUFFER, 0);
  alDeleteSources(1, &name);
  state().voices.erase(name);
}

void MixerDevice::SetBuffer(Id voice, Id buffer) {
  ALuint name = liveVoice(voice);
  if (name == 0) return;
  ALuint b = nameOf(buffer);
  // OpenAL refuses to change the buffer of a playing source. An unknown buffer id becomes 0, which
  // simply detaches the current one.
  alSourceStop(name);
  alSourcei(name, AL_BUFFER, static_cast<ALint>(state().buffers.count(b) != 0 ? b : 0));
}

void MixerDevice::SetParams(Id voice, const VoiceParams& p) {
  ALuint name = liveVoice(voice);
  if (name == 0) return;
  // The clamps keep values within what OpenAL accepts: a gain of -1 becomes 0 and a pitch of 0
  // becomes 0.01.
  alSourcef(name, AL_GAIN, std::max(p.gain, 0.0f));
  alSourcef(name, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.0f));
  // OpenAL's axes are right-handed: forward is -z.
  alSource3f(name, AL_POSITION, p.position[0], p.position[1], -p.position[2]);
  alSourcei(name, AL_LOOPING, p.looping ? AL_TRUE : AL_FALSE);
}

void MixerDevice::Play(Id voice) {
  if (ALuint name = liveVoice(voice)) alSourcePlay(name);
}
void MixerDevice::Pause(Id voice) {
  if (ALuint name = liveVoice(voice)) alSourcePause(name);
}
void MixerDevice::Stop(Id voice) {
  if (ALuint name = liveVoice(voice)) alSourceStop(name);
}

// An unknown voice reports Stopped, just like one that has played to its end.
VoiceState MixerDevice::State(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return VoiceState::Stopped;
  ALint value = AL_STOPPED;
  alGetSourcei(name, AL_SOURCE_STATE, &value);
  switch (value) {
    case AL_INITIAL: return VoiceState::Initial;
    case AL_PLAYING: return VoiceState::Playing;
    case AL_PAUSED: return VoiceState::Paused;
    default: return VoiceState::Stopped;
  }
}

// For a queued voice OpenAL counts from the head of the queue, so the value drops when Unqueue
// removes chunks.
double MixerDevice::Offset(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return 0;
  ALfloat seconds = 0;
  alGetSourcef(name, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void MixerDevice::SetOffset(Id voice, double seconds) {
  if (ALuint name = liveVoice(voice)) alSourcef(name, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(seconds, 0.0)));
}

// Each call wraps the samples in a new buffer that gets no id; Unqueue deletes it once played.
// OpenAL wants the chunks of one queue to share format and rate.
void MixerDevice::Queue(Id voice, const std::int16_t* samples, std::size_t frames, int channels, int frequency) {
  ALuint name = liveVoice(voice);
  if (name == 0 || frames == 0) return;
  ALuint chunk = 0;
  alGenBuffers(1, &chunk);
  alBufferData(chunk, formatOf(channels), samples,
               static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)), frequency);
  alSourceQueueBuffers(name, 1, &chunk);
}

int MixerDevice::Unqueue(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return 0;
  ALint processed = 0;
  // Only chunks already played can be taken off; the returned count tells the caller how many were
  // freed.
  alGetSourcei(name, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint chunk = 0;
    alSourceUnqueueBuffers(name, 1, &chunk);
    alDeleteBuffers(1, &chunk);
  }
  return processed;
}

// Includes chunks already played until Unqueue removes them.
int MixerDevice::QueuedChunks(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return 0;
  ALint queued = 0;
  alGetSourcei(name, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

void MixerDevice::ClearQueue(Id voice) {
  ALuint name = liveVoice(voice);
  if (name == 0) return;
  ALint type = 0;
  alGetSourcei(name, AL_SOURCE_TYPE, &type);
  // A buffer from SetBuffer makes the voice static; it may be shared and must not be deleted here.
  if (type != AL_STREAMING) return;
  // Stopping marks all queued chunks as processed, so Unqueue can drain the whole queue.
  alSourceStop(name);
  Unqueue(voice);
  // Clears the streaming type, so the voice can take either a single buffer or new chunks.
  alSourcei(name, AL_BUFFER, 0);
}

// Scales all voices together; a negative gain counts as 0, and the call is ignored while closed.
void MixerDevice::SetListenerGain(float gain) {
  if (IsOpen()) alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

}  // namespace Engine::Mixer
