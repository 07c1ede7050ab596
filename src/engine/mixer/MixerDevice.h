#pragma once
// The one place that talks to OpenAL Soft: an output (by default its loopback
// device, which mixes only when asked, into memory; or the speakers), the
// sample buffers and the voices that play them. Everything is called on the
// main thread.
//
// Voices are placed relative to the listener, in the listener's own axes
// (x right, y up, z forward); the mixer pans them by direction and leaves
// distance attenuation to the caller, who knows the rolloff it wants.
// Objects are named by Ids that carry the output they were made in, so
// destroying one after its output closed does nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Mixer {

using Id = std::uint64_t;

enum class Output { Loopback, Speakers };
enum class VoiceState { Initial, Playing, Paused, Stopped };

struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  // Listener space; (0, 0, 0) is unpanned.
  float position[3] = {0, 0, 0};
  bool looping = false;
};

class MixerDevice {
 public:
  static constexpr int kChannels = 2;
  // Frames of the loopback mix kept for LatestOutput.
  static constexpr int kHistoryFrames = 1 << 16;

  // Throws MixerError "cannot open the audio output: <reason>". While an
  // output is open, opening another does nothing.
  static void Open(Output output, int frequency = 48000);
  // Frees every buffer and voice still alive, then the output.
  static void Close();
  static bool IsOpen();
  static bool IsLoopback();
  static int Frequency();
  // Whether the id names a buffer (voice) of the output open now.
  static bool IsLiveBuffer(Id buffer);
  static bool IsLiveVoice(Id voice);

  // Mixes `frames` frames of the loopback output into the history; nothing
  // for the speakers, which mix on their own.
  static void Render(int frames);
  // The latest `count` samples of `channel` (0 left, 1 right), oldest first;
  // silence where nothing was rendered yet.
  static std::vector<float> LatestOutput(int count, int channel);

  // Interleaved 16-bit samples, 1 or 2 channels.
  static Id CreateBuffer(const std::int16_t* samples, std::size_t frames, int channels, int frequency);
  static void DestroyBuffer(Id buffer);

  static Id CreateVoice();
  static void DestroyVoice(Id voice);
  // 0 detaches; a voice's buffer changes only while it is stopped.
  static void SetBuffer(Id voice, Id buffer);
  static void SetParams(Id voice, const VoiceParams& params);
  static void Play(Id voice);
  static void Pause(Id voice);
  static void Stop(Id voice);
  static VoiceState State(Id voice);
  // Seconds into the buffer (the queue, for a streaming voice).
  static double Offset(Id voice);
  static void SetOffset(Id voice, double seconds);

  // Streaming: a voice without a buffer plays the chunks queued on it in
  // order; chunks it has played are freed by Unqueue, which says how many.
  static void Queue(Id voice, const std::int16_t* samples, std::size_t frames, int channels, int frequency);
  static int Unqueue(Id voice);
  static int QueuedChunks(Id voice);
  // Detaches and frees every queued chunk; the voice stops.
  static void ClearQueue(Id voice);

  // Master gain of the mix.
  static void SetListenerGain(float gain);
};

}  // namespace Engine::Mixer
