#pragma once
// A group of sounds that share a volume, a mute switch and a fixed number of
// agents: each agent is an audio source on an object of its own below the
// group's object, and plays one sound at a time. A new sound takes a free
// agent; with none free, the agent playing the sound of the lowest priority
// below the new one (or of the same priority, unless the group avoids being
// replaced by the same priority). With no such agent the new sound does not play.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"

namespace Engine {
class AudioSource;
class Transform;
}  // namespace Engine

namespace Framework {

class SoundGroup : public Reflect::Object {
  REFLECT_CLASS(SoundGroup, Reflect::Object)
 public:
  struct Agent {
    Reflect::Handle<Engine::AudioSource> source;
    int serialId = 0;  // 0: free
    int priority = 0;
    float volumeInGroup = 1;
    bool muteInGroup = false;
    Reflect::Handle<Engine::GameObject> bound;
    bool isBound = false;
  };

  SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume, int agentCount,
             Engine::Transform* parent);

  const std::string& Name() const { return name_; }
  bool AvoidBeingReplacedBySamePriority() const { return avoidBeingReplacedBySamePriority_; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  int SoundAgentCount() const { return static_cast<int>(agents_.size()); }
  // Agents playing a sound now.
  int PlayingCount() const;

  // The agent for a new sound of `priority`, or null.
  Agent* Choose(int priority);
  Agent* Find(int serialId);
  // Frees agents whose sound ended, follows bound objects and stops the
  // sounds of bound objects that went.
  void Update();
  void Stop(Agent& agent);
  void ApplyVolume(Agent& agent) const;
  std::vector<Agent>& Agents() { return agents_; }

  static void Bind(Reflect::ClassBuilder<SoundGroup>& b);

 private:
  std::string name_;
  bool avoidBeingReplacedBySamePriority_;
  bool mute_;
  float volume_;
  std::vector<Agent> agents_;
};

}  // namespace Framework
