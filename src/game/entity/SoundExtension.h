#pragma once
// The Sound component's play operation for a sound that follows an object.
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {
class GameObject;
}
namespace Framework {
class PlaySoundParams;
class SoundComponent;
}  // namespace Framework

namespace Game::Runtime {

class SoundExtension {
 public:
  static int PlayBindSound(Framework::SoundComponent* source, const std::string& assetName,
                           const std::string& groupName, int priority, Framework::PlaySoundParams* SoundParams,
                           Engine::GameObject* bindEntity);

  static void Bind(Reflect::ClassBuilder<SoundExtension>& b);
};

}  // namespace Game::Runtime
