/*
 * Turns play requests into running audio sources in two stages. PlaySound queues a request with a
 * copy of its parameters and starts a load if the clip is not cached; the load's callback only
 * stores the clip or drops the requests that waited for it. Update then takes the requests whose
 * clip is ready, lets each one's group choose an agent, and updates the groups. A serial id is
 * therefore found first in the waiting list and later on an agent.
 */
#include "framework/sound/SoundComponent.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/GameEntry.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/PlaySoundParams.h"

namespace Framework {

// Defined here because the header only forward-declares AudioClip, and destroying the unique_ptr
// clips needs the complete type.
SoundComponent::SoundComponent() = default;
SoundComponent::~SoundComponent() = default;

bool SoundComponent::AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority, bool mute,
                                   float volume, int soundAgentHelperCount) {
  if (soundGroupName.empty()) throw std::invalid_argument("Sound group name is invalid.");
  if (soundAgentHelperCount < 0)
    throw std::invalid_argument("Sound group '" + soundGroupName + "' cannot have a negative number of agents.");
  if (HasSoundGroup(soundGroupName)) return false;
  // Each group is allocated on its own, so pointers from GetSoundGroup stay valid when the vector
  // grows.
  groups_.push_back(std::make_unique<SoundGroup>(soundGroupName, avoidBeingReplacedBySamePriority, mute, volume,
                                                 soundAgentHelperCount, gameObject()->transform()));
  return true;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& soundGroupName) const {
  for (const auto& group : groups_)
    if (group->Name() == soundGroupName) return group.get();
  return nullptr;
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int,
                              PlaySoundParams* playSoundParams, const Engine::Vector3& worldPosition) {
  return Enqueue(soundAssetName, soundGroupName, playSoundParams, worldPosition, nullptr);
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int,
                              PlaySoundParams* playSoundParams, Engine::GameObject* bindObject) {
  // For a bound sound this is only the position at the time of the request; Start reads the
  // object's position again. A null object gives an unbound sound.
  const Engine::Vector3 at = bindObject != nullptr ? bindObject->transform()->position() : Engine::Vector3();
  return Enqueue(soundAssetName, soundGroupName, playSoundParams, at, bindObject);
}

int SoundComponent::Enqueue(const std::string& soundAssetName, const std::string& soundGroupName,
                            PlaySoundParams* params, const Engine::Vector3& worldPosition,
                            Engine::GameObject* bindObject) {
  if (soundAssetName.empty()) throw std::invalid_argument("Sound asset name is invalid.");
  SoundGroup* group = GetSoundGroup(soundGroupName);
  if (group == nullptr) throw std::invalid_argument("Sound group '" + soundGroupName + "' is not exist.");
  const PlaySoundParams defaults;
  // The values are copied into the request below, so the caller may change or clear its parameters
  // after the call.
  const PlaySoundParams& p = params != nullptr ? *params : defaults;
  // Incremented before use, so the first id is 1; 0 marks a free agent in SoundGroup.
  const int serialId = ++serial_;
  waiting_.push_back(Request{serialId, soundAssetName, group, p.Time, p.VolumeInSoundGroup, p.Pitch, p.SpatialBlend,
                             p.MaxDistance, p.Priority, p.Loop, p.MuteInSoundGroup, worldPosition, bindObject,
                             bindObject != nullptr, Engine::Time::frameCount()});
  // The request is queued first, so that a load which fails within this call finds it in the
  // waiting list and drops it with a warning.
  if (clips_.find(soundAssetName) == clips_.end()) Load(soundAssetName);
  return serialId;
}

void SoundComponent::Load(const std::string& assetName) {
  // A second request for an asset already on its way only waits: one Loaded call serves both.
  if (loading_.count(assetName) != 0) return;
  auto* resources = GameEntry::GetComponent<ResourceComponent>();
  if (resources == nullptr)
    throw std::logic_error("Sound '" + assetName + "' cannot load: there is no resource component.");
  // Marked before LoadAsset, because Loaded removes the mark. Set afterwards, it would outlive a
  // callback made within the call and block later loads of this asset.
  loading_[assetName] = true;
  // The callbacks hold handles instead of raw pointers, since either component may be gone by the
  // time they run.
  Reflect::Handle<SoundComponent> self(this);
  Reflect::Handle<ResourceComponent> loader(resources);
  resources->LoadAsset(
      assetName,
      [self, loader](const std::string& name, Engine::Object* asset, const std::any&) {
        // Loaded reads the asset's bytes, so it must run before the unload. The asset is given
        // back even when this component no longer exists.
        if (SoundComponent* sounds = self.Get()) sounds->Loaded(name, asset, {});
        if (ResourceComponent* r = loader.Get()) r->UnloadAsset(asset);
      },
      [self](const std::string& name, const std::string& errorMessage, const std::any&) {
        if (SoundComponent* sounds = self.Get()) sounds->Loaded(name, nullptr, errorMessage);
      });
}

void SoundComponent::Loaded(const std::string& assetName, Engine::Object* asset, const std::string& error) {
  // Cleared on success and failure alike, so a later PlaySound can try a failed asset again.
  loading_.erase(assetName);
  if (asset == nullptr) {
    Drop(assetName, error);
    return;
  }
  auto* file = dynamic_cast<Engine::TextAsset*>(asset);
  if (file == nullptr) {
    Drop(assetName, "'" + assetName + "' is no sound file");
    return;
  }
  try {
    const Reflect::Bytes& bytes = file->bytes();
    // The right side of the assignment is evaluated first, so a Parse that throws leaves no empty
    // entry in the cache, which Enqueue and Update would take for a loaded clip.
    clips_[assetName] = Engine::AudioClip::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), assetName);
  } catch (const std::exception& e) {
    Drop(assetName, e.what());
  }
}

// Several requests may wait for the same asset; each is removed with a warning of its own.
void SoundComponent::Drop(const std::string& assetName, const std::string& why) {
  std::erase_if(waiting_, [&](const Request& request) {
    if (request.assetName != assetName) return false;
    Engine::Debug::LogWarning("Play sound failure, serial id '" + std::to_string(request.serialId) +
                              "', asset name '" + assetName + "', error message '" + why + "'.");
    return true;
  });
}

void SoundComponent::Update() {
  const long frame = Engine::Time::frameCount();
  std::vector<Request> due;
  std::erase_if(waiting_, [&](Request& request) {
    // A request made in frame 10 starts in frame 11 at the earliest, even when its clip is already
    // cached.
    if (request.requestFrame >= frame || clips_.find(request.assetName) == clips_.end()) return false;
    due.push_back(std::move(request));
    return true;
  });
  // Starting happens after the erase, so the waiting list is not being changed meanwhile. The
  // groups update last, so a sound bound to an inactive object is stopped in the same frame it
  // starts.
  for (const Request& request : due) Start(request, clips_[request.assetName].get());
  for (const auto& group : groups_) group->Update();
}

void SoundComponent::Start(const Request& request, Engine::AudioClip* clip) {
  SoundGroup* group = request.group.Get();
  if (group == nullptr) return;
  // A null handle alone cannot tell a sound that was never bound from one whose object is gone;
  // isBound keeps the two apart.
  if (request.isBound && request.bound.IsNull()) {
    Engine::Debug::LogWarning("Play sound failure, serial id '" + std::to_string(request.serialId) +
                              "': the object it follows is gone.");
    return;
  }
  SoundGroup::Agent* agent = group->Choose(request.agentPriority);
  if (agent == nullptr) {
    Engine::Debug::LogWarning("Play sound failure, serial id '" + std::to_string(request.serialId) +
                              "', asset name '" + request.assetName + "': ignored due to low priority in group '" +
                              group->Name() + "'.");
    return;
  }
  // Ends the sound being replaced, if there is one; from here on its serial id is no longer found.
  group->Stop(*agent);
  // Needs no null check, as Choose skips agents whose source is gone.
  Engine::AudioSource* source = agent->source.Get();
  agent->serialId = request.serialId;
  agent->priority = request.agentPriority;
  agent->volumeInGroup = request.volumeInGroup;
  agent->muteInGroup = request.muteInGroup;
  agent->bound = request.bound;
  agent->isBound = request.isBound;
  // Must follow the two assignments of volumeInGroup and muteInGroup, which it combines with the
  // group's own settings.
  group->ApplyVolume(*agent);
  source->SetClip(clip);
  source->loop = request.loop;
  source->pitch = request.pitch;
  source->spatialBlend = request.spatialBlend;
  source->maxDistance = request.maxDistance;
  Engine::GameObject* bound = request.bound.Get();
  source->transform()->SetPosition(bound != nullptr ? bound->transform()->position() : request.position);
  if (request.time > 0) source->SetTime(request.time);
  source->Play();
}

bool SoundComponent::StopSound(int serialId) {
  for (const auto& group : groups_)
    if (SoundGroup::Agent* agent = group->Find(serialId)) {
      group->Stop(*agent);
      return true;
    }
  // Removing a waiting request does not cancel the load; the clip is still cached when it arrives.
  return std::erase_if(waiting_, [&](const Request& request) { return request.serialId == serialId; }) > 0;
}

// Waiting requests are left alone and still start once their clips are ready.
void SoundComponent::StopAllLoadedSounds() {
  for (const auto& group : groups_)
    for (SoundGroup::Agent& agent : group->Agents())
      if (agent.serialId != 0) group->Stop(agent);
}

// Also true when the clip is loaded and the request is only waiting for its first Update.
bool SoundComponent::IsLoadingSound(int serialId) const {
  for (const Request& request : waiting_)
    if (request.serialId == serialId) return true;
  return false;
}

bool SoundComponent::IsPlayingSound(int serialId) const {
  for (const auto& group : groups_)
    if (group->Find(serialId) != nullptr) return true;
  return false;
}

void SoundComponent::OnDestroy() {
  waiting_.clear();
  GameFrameworkComponent::OnDestroy();
}

void SoundComponent::Bind(Reflect::ClassBuilder<SoundComponent>& b) {
  using Self = SoundComponent;
  using AtPosition = int (Self::*)(const std::string&, const std::string&, int, PlaySoundParams*,
                                   const Engine::Vector3&);
  // The cast further down picks the PlaySound overload that takes a position; the one that follows
  // an object is not bound here.
  b.Method("AddSoundGroup", &Self::AddSoundGroup,
           {"soundGroupName", {"avoidBeingReplacedBySamePriority", false}, {"mute", false}, {"volume", 1.0f},
            {"soundAgentHelperCount", 1}})
      .Method("HasSoundGroup", &Self::HasSoundGroup, {"soundGroupName"})
      .Method("GetSoundGroup", &Self::GetSoundGroup, {"soundGroupName"})
      .Property("SoundGroupCount", &Self::SoundGroupCount)
      .Method("PlaySound", static_cast<AtPosition>(&Self::PlaySound),
              {"soundAssetName", "soundGroupName", {"priority", 0}, {"playSoundParams", nullptr},
               {"worldPosition", Engine::Vector3()}})
      .Method("StopSound", &Self::StopSound, {"serialId"})
      .Method("StopAllLoadedSounds", &Self::StopAllLoadedSounds)
      .Method("IsLoadingSound", &Self::IsLoadingSound, {"serialId"})
      .Method("IsPlayingSound", &Self::IsPlayingSound, {"serialId"});
}

}  // namespace Framework
