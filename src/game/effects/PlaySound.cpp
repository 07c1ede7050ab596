/*
 * OnEnable arms a timer, and Update counts up to the delay, disarms it and calls Play, so each
 * enabling leads to at most one attempt. OnDisable cancels a wait in progress. Play refills the
 * one parameter object made in Start and passes it to the sound component.
 */
#include "game/effects/PlaySound.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/frame/Time.h"
#include "framework/sound/SoundComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"

namespace Game::Runtime {

void PlaySound::Start() { playSoundParams = Reflect::MakeRef<Framework::PlaySoundParams>(); }

void PlaySound::OnEnable() {
  isEnable = true;
  time = 0;
}

void PlaySound::Update() {
  if (!isEnable) return;
  time += Engine::Time::deltaTime();
  // With a delay of 0 the first Update after enabling already plays.
  if (time < DeleyTime) return;
  time = 0;
  isEnable = false;
  Play();
}

void PlaySound::Play() {
  auto* sound = static_cast<Framework::SoundComponent*>(ClientApp::Component(ClientApp::Slot::Sound));
  if (!playSoundParams || sound == nullptr) return;
  playSoundParams->Loop = IsLoop;
  const Engine::Vector3 at = transform()->position();
  if (Is3d) {
    playSoundParams->SpatialBlend = 1;
    playSoundParams->MaxDistance = MaxDistance;
    const Engine::Vector3 d = sound->transform()->position() - at;
    // Comparing squares saves the root: with a MaxDistance of 3, an offset of (2, 2, 2) gives 12 >
    // 9 and is dropped. `id` then keeps its earlier value.
    if (d.x * d.x + d.y * d.y + d.z * d.z > MaxDistance * MaxDistance) return;
  } else {
    // The parameter object is reused, so this branch must overwrite what an earlier positional
    // play left in it.
    playSoundParams->SpatialBlend = 0;
    playSoundParams->MaxDistance = 100;
  }
  try {
    id = sound->PlaySound(AssetUtility::GetSoundPath(AudioName), Group, 0, playSoundParams.Get(), at);
  } catch (const std::invalid_argument& e) {
    Engine::Debug::LogError("PlaySound on '" + gameObject()->name() + "': " + e.what());
  }
}

void PlaySound::Bind(Reflect::ClassBuilder<PlaySound>& b) {
  b.Field("AudioName", &PlaySound::AudioName)
      .Field("Group", &PlaySound::Group)
      .Field("DeleyTime", &PlaySound::DeleyTime)
      .Field("IsLoop", &PlaySound::IsLoop)
      .Field("Is3d", &PlaySound::Is3d)
      .Field("MaxDistance", &PlaySound::MaxDistance)
      .Field("IsBindEntity", &PlaySound::IsBindEntity)
      .Field("id", &PlaySound::id);
}

}  // namespace Game::Runtime
