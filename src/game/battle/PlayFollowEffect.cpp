/*
 * Requests one effect at start, and once it appears looks up the target and sends the effect to a
 * fixed point with a tween. While it flies, each tween update checks that the target still exists;
 * arrival hides the effect and reports the hit. The callbacks only set IsError or IsComplete, and
 * OnUpdate turns those flags into the task's answer. The tween callbacks hold this, so StopFlight
 * has to run before a restart and on destruction.
 */
#include "game/battle/PlayFollowEffect.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "game/battle/EntityHit.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/UnityExtension.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

PlayFollowEffect::PlayFollowEffect()
    : listener_([this](Framework::Entity& e) { Shown(e); },
                [this](const Framework::ShowEntityFailureEventArgs& e) {
                  Engine::Debug::LogError(e.ErrorMessage);
                  IsError = true;
                }) {
  Port("TagetEntityID", TagetEntityID);
  Port("HitChild", HitChild);
  Port("Duration", Duration);
  Port("effectData", effectData);
  Port("ViewAngle", ViewAngle);
  Port("Count", Count);
  Port("ArriveDistance", ArriveDistance);
  Port("distance", distance);
  Port("IsAcross", IsAcross);
}

void PlayFollowEffect::OnStart() {
  StopFlight();
  IsComplete = false;
  IsError = false;
  effectList.clear();
  listener_.Subscribe();
  if (EntityData* data = effectData->Value.Get())
    waitShowEntityID =
        EntityExtension::ShowEmptyEntity(EntityExtension::Component(), data->AssetName, data->GroupName, {});
}

void PlayFollowEffect::Shown(Framework::Entity& entity) {
  // Other shows reach the listener too; only the requested ID is taken.
  if (entity.Id() != waitShowEntityID) return;
  entity.gameObject()->SetActive(false);
  effect = &entity;
  Launch();
}

void PlayFollowEffect::Launch() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* target = entities->GetEntity(TagetEntityID->Value);
  // The target may have gone while the effect was loading. The effect is already shown by then, so
  // it has to be hidden here.
  if (target == nullptr) {
    IsError = true;
    EntityExtension::SafeHideEntity(entities, effect->Id());
    return;
  }
  target_ = target;
  Engine::GameObject* aim = nullptr;
  if (!HitChild->Value.empty()) aim = UnityExtension::FindName(target->gameObject(), HitChild->Value);
  // An empty or unknown child name falls back to the target's own object.
  if (aim == nullptr) aim = target->gameObject();
  // Taken once: the effect does not steer after a target that moves.
  const Engine::Vector3 end = aim->transform()->position();
  Engine::Transform* moved = effect->transform();
  effect->gameObject()->SetActive(true);
  moved->SetPosition(transform()->position());
  moved->LookAt(end);
  // Speed-based, so Duration acts as a speed: at the default 10, a target 25 units away is reached
  // in 2.5 s.
  tween_ = Tween::TweenManager::Move(moved, end, Duration->Value)
               ->SetSpeedBased(true)
               ->SetEase(Tween::Ease::Linear)
               ->OnUpdate([this] { Flying(); })
               ->OnComplete([this] { Arrived(); });
}

// Runs on each tween update. The target must be both alive as an object and still registered under
// its ID; otherwise the flight is given up with no hit reported.
void PlayFollowEffect::Flying() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (target_ && entities->HasEntity(target_->Id())) return;
  PutAway();
  IsError = true;
  StopFlight();
}

void PlayFollowEffect::Arrived() {
  // The tween has finished, so the handle is dropped and a later StopFlight has nothing to kill.
  tween_ = nullptr;
  PutAway();
  if (Framework::Entity* target = target_.Get()) EntityHit::Report(*target);
  IsComplete = true;
}

void PlayFollowEffect::PutAway() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* shown = effect.Get();
  // Harmless to call when the effect has already gone or been hidden.
  if (shown == nullptr || entities == nullptr || !entities->HasEntity(shown->Id())) return;
  shown->transform()->SetPosition({0, 0, 0});
  entities->HideEntity(shown->Id(), {});
}

void PlayFollowEffect::StopFlight() {
  if (Tween::Tweener* tween = tween_.Get()) tween->Kill(false);
  tween_ = nullptr;
}

Behavior::TaskStatus PlayFollowEffect::OnUpdate() {
  Behavior::TaskStatus answer = Behavior::TaskStatus::Running;
  // Missing effect data fails here, since OnStart then requests no show. An error outranks
  // completion.
  if (IsError || !effectData->Value)
    answer = Behavior::TaskStatus::Failure;
  else if (IsComplete)
    answer = Behavior::TaskStatus::Success;
  // Once the answer is final, no further show events are wanted.
  if (answer != Behavior::TaskStatus::Running) listener_.Unsubscribe();
  return answer;
}

void PlayFollowEffect::OnReset() {
  StopFlight();
  effectList.clear();
  IsComplete = false;
  IsError = false;
  listener_.Unsubscribe();
}

}  // namespace Game::Runtime
