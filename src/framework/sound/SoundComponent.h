#pragma once
// Sounds in groups, played through the engine's audio sources. PlaySound
// returns a new serial id at once; the sound's file is read through the
// resource component (once per asset; the clip is kept for later plays) and
// the sound starts in the component's update of a later frame, never inside
// the call, at a world position or following an object (it stops when that
// object goes or is deactivated). It takes an agent of its group as the
// group's rules allow (see SoundGroup); when none may be taken, or the file
// does not load or read, the sound does not play and a warning names why.
// StopSound stops a sound that plays, or one still waiting to start.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/sound/SoundGroup.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Engine {
class AudioClip;
class GameObject;
}  // namespace Engine

namespace Framework {

class PlaySoundParams;

class SoundComponent : public GameFrameworkComponent {
  REFLECT_CLASS(SoundComponent, GameFrameworkComponent)

 public:
  SoundComponent();
  ~SoundComponent() override;

  // False when the group exists already; an empty name or a negative agent
  // count is refused (std::invalid_argument).
  bool AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority, bool mute,
                     float volume, int soundAgentHelperCount);
  bool HasSoundGroup(const std::string& soundGroupName) const { return GetSoundGroup(soundGroupName) != nullptr; }
  SoundGroup* GetSoundGroup(const std::string& soundGroupName) const;
  int SoundGroupCount() const { return static_cast<int>(groups_.size()); }

  // An empty asset name or an unknown group is refused (std::invalid_argument).
  // `priority` is the load's and taken for the callers' sake; the agent
  // priority is the parameters'. No parameters: the defaults.
  int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                PlaySoundParams* playSoundParams, const Engine::Vector3& worldPosition);
  int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                PlaySoundParams* playSoundParams, Engine::GameObject* bindObject);
  // False for an id that neither plays nor waits.
  bool StopSound(int serialId);
  void StopAllLoadedSounds();
  bool IsLoadingSound(int serialId) const;
  bool IsPlayingSound(int serialId) const;

  static void Bind(Reflect::ClassBuilder<SoundComponent>& b);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Request {
    int serialId;
    std::string assetName;
    Reflect::Handle<SoundGroup> group;
    float time, volumeInGroup, pitch, spatialBlend, maxDistance;
    int agentPriority;
    bool loop, muteInGroup;
    Engine::Vector3 position;
    Reflect::Handle<Engine::GameObject> bound;
    bool isBound;
    long requestFrame;
  };

  int Enqueue(const std::string& soundAssetName, const std::string& soundGroupName, PlaySoundParams* params,
              const Engine::Vector3& worldPosition, Engine::GameObject* bindObject);
  void Load(const std::string& assetName);
  void Loaded(const std::string& assetName, Engine::Object* asset, const std::string& error);
  void Start(const Request& request, Engine::AudioClip* clip);
  void Drop(const std::string& assetName, const std::string& why);

  std::vector<std::unique_ptr<SoundGroup>> groups_;
  std::vector<Request> waiting_;
  std::unordered_map<std::string, std::unique_ptr<Engine::AudioClip>> clips_;
  std::unordered_map<std::string, bool> loading_;
  int serial_ = 0;
};

}  // namespace Framework
