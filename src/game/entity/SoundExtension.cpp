/*
 * Forwards a play request to the sound component together with the object the sound is bound to,
 * and registers the call as an extension of that component.
 */
#include "game/entity/SoundExtension.h"

#include "engine/core/GameObject.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundComponent.h"

namespace Game::Runtime {

int SoundExtension::PlayBindSound(Framework::SoundComponent* source, const std::string& assetName,
                                  const std::string& groupName, int priority, Framework::PlaySoundParams* SoundParams,
                                  Engine::GameObject* bindEntity) {
  return source->PlaySound(assetName, groupName, priority, SoundParams, bindEntity);
}

void SoundExtension::Bind(Reflect::ClassBuilder<SoundExtension>& b) {
  // The names label the parameters after `source`, which is the extended object itself, so they
  // must keep the order of the signature.
  b.Extension<Framework::SoundComponent>("PlayBindSound", &SoundExtension::PlayBindSound,
                                         {"assetName", "groupName", "priority", "SoundParams", "bindEntity"});
}

}  // namespace Game::Runtime
