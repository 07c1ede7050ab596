#pragma once
// Where the mix is heard from: the first active and enabled listener, usually
// on the main camera. Without one, sounds are heard from the world's origin,
// facing +z. The master volume and pause apply to every source.
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class AudioListener : public Behaviour {
  REFLECT_CLASS(AudioListener, Behaviour)
 public:
  AudioListener();
  ~AudioListener() override;

  static AudioListener* main();

  static float volume();
  static void SetVolume(float volume);
  static bool pause();
  // Pauses every source that plays; they go on when pause is turned off.
  static void SetPause(bool paused);

  // The latest `count` samples of the mix's channel (0 left, 1 right), oldest
  // first, as the loopback output rendered them.
  static std::vector<float> GetOutputData(int count, int channel);

  static void Bind(Reflect::ClassBuilder<AudioListener>& b);
};

}  // namespace Engine
