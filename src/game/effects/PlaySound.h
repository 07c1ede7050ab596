#pragma once
// Plays a sound from an effect object `DeleyTime` seconds after each time the
// object is enabled, so a pooled effect plays it again on each show. A
// positional sound (`Is3d`) farther than `MaxDistance` from the sound
// component is not played.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "framework/sound/PlaySoundParams.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class PlaySound : public Engine::MonoBehaviour {
  REFLECT_CLASS(PlaySound, Engine::MonoBehaviour)
 public:
  std::string AudioName;
  std::string Group;
  float DeleyTime = 0;
  bool IsLoop = false;
  bool Is3d = false;
  float MaxDistance = 3;
  bool IsBindEntity = false;
  // The serial id of the sound last played.
  int id = -1;

  static void Bind(Reflect::ClassBuilder<PlaySound>& b);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { isEnable = false; }
  void Update() override;

 private:
  void Play();

  Reflect::Ref<Framework::PlaySoundParams> playSoundParams;
  float time = 0;
  bool isEnable = false;
};

}  // namespace Game::Runtime
