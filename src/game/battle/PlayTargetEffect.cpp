/*
 * Requests an effect at start, places it on the target entity once it appears, and hides it after
 * the length of its particle systems. The show listener and the timer callback only set IsError or
 * IsComplete, which OnUpdate turns into the answer. waitShowEntityID is -1 unless a show is
 * pending, and timer_ is 0 unless the hide timer is running. If the tree ends while the show is
 * pending, that show is cancelled.
 */
#include "game/battle/PlayTargetEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "game/core/ClientApp.h"
#include "game/effects/ParticleUtility.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/UnityExtension.h"
#include "game/timer/TimerComponent.h"

namespace Game::Runtime {

PlayTargetEffect::PlayTargetEffect()
    : listener_([this](Framework::Entity& e) { Shown(e); },
                [this](const Framework::ShowEntityFailureEventArgs& e) {
                  Engine::Debug::LogError(e.ErrorMessage);
                  IsError = true;
                }) {
  Port("selfGameObject", selfGameObject);
  Port("TagetEntityID", TagetEntityID);
  Port("effectData", effectData);
  Port("ChildName", ChildName);
  Port("IsAttach", IsAttach);
  Port("IsFullEffect", IsFullEffect);
}

// Settled once on awake; OnStart uses it only to find a default target.
void PlayTargetEffect::OnAwake() {
  _selfGameObject = selfGameObject->Value ? selfGameObject->Value.Get() : gameObject();
}

void PlayTargetEffect::OnStart() {
  StopTimer();
  IsComplete = false;
  IsError = false;
  effectList.clear();
  // An ID of -1 stands for the task's own entity. The ID found is written back into the variable,
  // so later starts and other readers of that variable see it instead of -1.
  if (TagetEntityID->Value == -1 && _selfGameObject)
    if (auto* own = _selfGameObject->GetComponent<Framework::Entity>()) TagetEntityID->Value = own->Id();
  listener_.Subscribe();
  EntityData* data = effectData->Value.Get();
  // With nothing to show, the next OnUpdate answers Failure.
  if (data == nullptr || data->AssetName.empty()) {
    IsError = true;
    return;
  }
  waitShowEntityID = EntityExtension::ShowEmptyEntity(EntityExtension::Component(), data->AssetName, data->GroupName, {});
}

void PlayTargetEffect::Shown(Framework::Entity& entity) {
  if (entity.Id() != waitShowEntityID) return;
  // The show is no longer pending, so OnBehaviorComplete must not cancel it.
  waitShowEntityID = -1;
  entity.gameObject()->SetActive(false);
  effect = &entity;
  Place();
}

void PlayTargetEffect::Place() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* target = entities->GetEntity(TagetEntityID->Value);
  // The target may have gone while the effect was loading; the effect just shown is hidden again
  // and the task fails.
  if (target == nullptr) {
    IsError = true;
    EntityExtension::SafeHideEntity(entities, effect->Id());
    return;
  }
  effect->gameObject()->SetActive(true);
  Engine::Transform* placed = effect->transform();
  placed->SetPosition(target->transform()->position());
  // Without a child name the effect only takes the target's position: it keeps its own rotation
  // and is not attached, even with IsAttach set.
  if (!ChildName->Value.empty()) {
    Engine::GameObject* anchor = UnityExtension::FindName(target->gameObject(), ChildName->Value);
    // An unknown child falls back to the target's own object.
    if (anchor == nullptr) anchor = target->gameObject();
    if (IsAttach->Value) {
      entities->AttachEntity(effect->Id(), target->Id(), anchor->transform(), {});
      // Zeroed after attaching, because local values are relative to the new parent; the effect
      // then sits exactly on the anchor.
      placed->SetLocalPosition({0, 0, 0});
      placed->SetLocalEulerAngles({0, 0, 0});
    } else {
      // Position and rotation are copied once, so the effect stays behind if the anchor moves.
      placed->SetPosition(anchor->transform()->position());
      placed->SetEulerAngles(anchor->transform()->eulerAngles());
    }
  }
  const float length = ParticleUtility::ParticleSystemLength(placed);
  // Seconds become whole milliseconds: a length of 1.5 gives 1500. The task completes when this
  // one-shot timer fires.
  timer_ = ClientApp::Timer()->Add(static_cast<int>(std::trunc(length * 1000)), 0, [this](int) {
    timer_ = 0;
    Framework::EntityComponent* shown = EntityExtension::Component();
    // The effect may have been hidden or destroyed before the timer fires, so it is checked first.
    if (effect && shown != nullptr && shown->HasEntity(effect->Id())) shown->HideEntity(effect->Id(), {});
    IsComplete = true;
    return false;
  });
}

Behavior::TaskStatus PlayTargetEffect::OnUpdate() {
  Behavior::TaskStatus answer = Behavior::TaskStatus::Running;
  if (IsError || !effectData->Value)
    answer = Behavior::TaskStatus::Failure;
  else if (IsComplete)
    answer = Behavior::TaskStatus::Success;
  // Stops listening as soon as the answer is final, on failure as well as success.
  if (answer != Behavior::TaskStatus::Running) listener_.Unsubscribe();
  return answer;
}

void PlayTargetEffect::OnReset() {
  StopTimer();
  effectList.clear();
  IsComplete = false;
  IsError = false;
  listener_.Unsubscribe();
}

void PlayTargetEffect::OnBehaviorComplete() {
  // The base hides the launched entity this tree runs on; the rest deals with this task's own
  // effect.
  LauncherBase::OnBehaviorComplete();
  if (waitShowEntityID == -1) return;
  // A show still loading is cancelled too, or its effect would stay for good.
  EntityExtension::SafeHideEntity(EntityExtension::Component(), waitShowEntityID);
  waitShowEntityID = -1;
}

// The timer callback captures this, so a pending timer must not outlive a restart or reset.
void PlayTargetEffect::StopTimer() {
  if (timer_ == 0) return;
  if (TimerComponent* timers = ClientApp::Timer()) timers->Delete(timer_);
  timer_ = 0;
}

}  // namespace Game::Runtime
