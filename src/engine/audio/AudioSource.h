#pragma once
// A component that plays a clip, or a stream of samples handed to it (a
// video's sound track). Its volume, pitch, position and fading reach the
// mixer at the end of each frame, just before the frame's sound is mixed:
// the gain is volume × (1 − spatialBlend + spatialBlend × rolloff at the
// distance to the listener), and a source with some spatial blend is panned
// towards where it is. Disabling the source or its object stops it.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioRolloffMode.h"
#include "engine/core/Behaviour.h"
#include "engine/mixer/MixerDevice.h"
#include "reflect/Handle.h"

namespace Engine {

class AudioClip;

class AudioSource : public Behaviour {
  REFLECT_CLASS(AudioSource, Behaviour)
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip() const;
  // Stops what plays.
  void SetClip(AudioClip* clip);

  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  // Plays the clip when the source becomes enabled on an active object.
  bool playOnAwake = true;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  // From the start, or from `time` when it was set while stopped.
  void Play();
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; time goes back to 0.
  void Stop();
  // Plays `clip` once over whatever plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  // The gain the mixer gets for this source heard at `distance`, before the
  // master volume.
  float GainAt(float distance) const;

  // A stream replaces the clip: interleaved 16-bit chunks, played in order
  // while the source plays, from the first chunk queued after Play.
  void QueueStream(const std::int16_t* samples, std::size_t frames, int channels, int frequency);
  // Drops every queued chunk.
  void ClearStream();
  // Seconds queued and not yet mixed.
  double streamQueued() const { return streamQueued_; }

  // The end-of-frame step: every source's settings reach the mixer.
  static void MixAll();

  static void Bind(Reflect::ClassBuilder<AudioSource>& b);

 protected:
  void Attached() override;
  void HierarchyActivationChanged() override;
  void EnabledChanged() override;
  void Destroying() override;

 private:
  struct Stream {
    std::size_t frames;
    int frequency;
  };
  struct Placement {
    float position[3] = {0, 0, 0};
    float distance = 0;
  };
  // Where the source is, for the listener.
  Placement Place() const;
  void Start(Mixer::Id voice, float scale) const;
  Mixer::Id Voice();
  void ApplyParams(Mixer::Id voice, float gain, const float position[3]) const;
  void Mix(const float position[3], float distance, bool paused);
  void ActiveChanged();

  Reflect::Handle<AudioClip> clip_;
  Mixer::Id voice_ = 0;
  std::vector<Mixer::Id> oneShots_;
  std::vector<float> oneShotScales_;
  std::vector<Stream> streamChunks_;
  double streamQueued_ = 0;
  bool streaming_ = false;
  bool wasActive_ = false;
  // Pause and UnPause by the script, apart from the listener's pause.
  bool paused_ = false;
  bool wantsPlay_ = false;
  float pendingTime_ = -1;
};

}  // namespace Engine
