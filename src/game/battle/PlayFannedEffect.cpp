/*
 * Requests all effects of the fan at start, keeps each one inactive as it appears, and launches
 * them together once the last has been shown. Each flight is a tween whose update callback tests
 * for hits and whose completion callback lands it. Landing hides the effect and takes it off
 * effectList; the emptied list sets IsComplete, which OnUpdate turns into Success. The callbacks
 * hold this and an index into flights_, so flights must be stopped before that vector is rebuilt
 * or the task destroyed.
 */
#include "game/battle/PlayFannedEffect.h"

#include <algorithm>
#include <cmath>

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "framework/entity/Entity.h"
#include "game/battle/EntityHit.h"
#include "game/entity/EntityExtension.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {
namespace {

// Spreads twice the view angle over the gaps between effects, rounded down to whole degrees. With
// 90 and 4 the step is 180 / 3 = 60; with 90 and 8 it is 25, from 25.7. A count of one or less
// gives 0, which avoids dividing by zero.
float fanStep(float viewAngle, int count) { return count > 1 ? std::floor(2 * viewAngle / (count - 1)) : 0.0f; }

}  // namespace

PlayFannedEffect::PlayFannedEffect()
    : listener_([this](Framework::Entity& e) { Shown(e); }, [this](const auto&) { IsError = true; }) {
  Port("targetGroups", targetGroups);
  Port("ViewAngle", ViewAngle);
  Port("Count", Count);
  Port("ArriveDistance", ArriveDistance);
  Port("MoveSpeed", MoveSpeed);
  Port("distance", distance);
  Port("effectData", effectData);
  Port("IsAcross", IsAcross);
}

// Starts at -viewAngle and adds the step each time: 90 and 4 give -90, -30, 30, 90. Rounding can
// leave the last angle short of the right edge: 90 and 8 end at -90 + 7 * 25 = 85.
std::vector<float> PlayFannedEffect::FanAngles(float viewAngle, int count) {
  std::vector<float> angles;
  const float step = fanStep(viewAngle, count);
  float a = 0;
  for (int i = 0; i < count; ++i, a += step) angles.push_back(a - viewAngle);
  return angles;
}

Engine::Vector3 PlayFannedEffect::GetDistancePoint(float angle, float dis) const {
  const Engine::Transform* owner = transform();
  Engine::Vector3 direction = Engine::QuaternionMath::AngleAxis(angle, {0, 1, 0}) * owner->forward();
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // A zero direction is left as it is rather than divided by its length.
  if (length > 0) direction /= length;
  return owner->position() + direction * dis;
}

void PlayFannedEffect::OnStart() {
  // Old tweens go first, since their callbacks index flights_.
  StopFlights();
  IsComplete = false;
  IsError = false;
  effectList.clear();
  waitShowEntityIDList.clear();
  listener_.Subscribe();
  EntityData* data = effectData->Value.Get();
  if (data == nullptr) return;
  Framework::EntityComponent* entities = EntityExtension::Component();
  for (int i = 0; i < Count->Value; ++i)
    waitShowEntityIDList.push_back(
        data->fn.empty()
            ? EntityExtension::ShowEmptyEntity(entities, data->AssetName, data->GroupName, data->UserData)
            : EntityExtension::ShowEntity(entities, data->AssetName, data->GroupName,
                                          Reflect::MakeRef<EntityLuaData>(data->fn, data->UserData)));
}

// Shows that this task did not request are ignored by ID. Effects join effectList in the order
// they appear, which also decides the angle each one gets.
void PlayFannedEffect::Shown(Framework::Entity& entity) {
  auto found = std::find(waitShowEntityIDList.begin(), waitShowEntityIDList.end(), entity.Id());
  if (found == waitShowEntityIDList.end()) return;
  waitShowEntityIDList.erase(found);
  entity.gameObject()->SetActive(false);
  effectList.emplace_back(&entity);
  if (waitShowEntityIDList.empty()) Launch();
}

void PlayFannedEffect::Launch() {
  const float viewAngle = ViewAngle->Value;
  const float step = fanStep(viewAngle, Count->Value);
  flights_.clear();
  // The full vector is built before a tween starts, so the indices captured below stay valid. It
  // is a separate copy because Landed erases from effectList.
  for (const auto& effect : effectList) flights_.push_back(Flight{effect, nullptr, false});
  float a = 0;
  for (std::size_t i = 0; i < flights_.size(); ++i, a += step) {
    Framework::Entity* effect = flights_[i].effect.Get();
    // A vanished effect is skipped, but the loop still advances the angle, so the others keep
    // their places in the fan.
    if (effect == nullptr) continue;
    Engine::Transform* moved = effect->transform();
    moved->SetPosition(transform()->position());
    effect->gameObject()->SetActive(true);
    const Engine::Vector3 end = GetDistancePoint(a - viewAngle, distance->Value);
    moved->LookAt(end);
    // Speed-based, so MoveSpeed is units per second: the default 20 units at 10 take 2 s.
    Tween::Tweener* tween = Tween::TweenManager::Move(moved, end, MoveSpeed->Value)
                                ->SetSpeedBased(true)
                                ->SetEase(Tween::Ease::Linear)
                                ->OnUpdate([this, i] { HitTest(flights_[i]); })
                                ->OnComplete([this, i] { Landed(flights_[i]); });
    flights_[i].tween = tween;
  }
}

// Reports at most one new target per call, in the order of targetGroups, then returns. An effect
// that goes across picks up further targets on later updates.
void PlayFannedEffect::HitTest(Flight& flight) {
  Framework::Entity* effect = flight.effect.Get();
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (flight.landed || effect == nullptr || entities == nullptr) return;
  const Engine::Vector3 at = effect->transform()->position();
  for (const std::string& name : targetGroups->Value) {
    Framework::EntityGroup* group = entities->GetEntityGroup(name);
    if (group == nullptr) continue;
    group->GetAllEntities(groupEntities_);
    for (Framework::Entity* target : groupEntities_) {
      // The history is shared by all flights and survives OnStart, so two effects of one fan
      // cannot both hit the same entity.
      if (std::find(HistoryEntityIDList.begin(), HistoryEntityIDList.end(), target->Id()) != HistoryEntityIDList.end())
        continue;
      const Engine::Vector3 d = target->transform()->position() - at;
      if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= ArriveDistance->Value) continue;
      HistoryEntityIDList.push_back(target->Id());
      EntityHit::Report(*target);
      if (!IsAcross->Value) {
        // Landed clears flight.tween, so the pointer is saved first. Landing before the kill also
        // makes a callback raised by the kill return early.
        Tween::Tweener* tween = flight.tween.Get();
        Landed(flight);
        if (tween != nullptr) tween->Kill(false);
      }
      return;
    }
  }
}

void PlayFannedEffect::Landed(Flight& flight) {
  // Reached from both a hit and the tween's completion; only the first call counts.
  if (flight.landed) return;
  flight.landed = true;
  flight.tween = nullptr;
  Framework::Entity* effect = flight.effect.Get();
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (effect != nullptr && entities != nullptr && entities->HasEntity(effect->Id())) entities->HideEntity(effect->Id(), {});
  auto found = std::find_if(effectList.begin(), effectList.end(),
                            [&](const Reflect::Handle<Framework::Entity>& e) { return e.Get() == effect; });
  if (found != effectList.end()) effectList.erase(found);
  if (effectList.empty()) IsComplete = true;
}

Behavior::TaskStatus PlayFannedEffect::OnUpdate() {
  // An error outranks completion, and missing effect data fails here because OnStart requested
  // nothing.
  if (IsError || !effectData->Value) return Finish(), Behavior::TaskStatus::Failure;
  if (IsComplete) return Finish(), Behavior::TaskStatus::Success;
  return Behavior::TaskStatus::Running;
}

void PlayFannedEffect::Finish() { listener_.Unsubscribe(); }

// Tweens are stopped before their effects are hidden, so none goes on moving a hidden entity.
void PlayFannedEffect::OnEnd() {
  StopFlights();
  HideEffects();
}

void PlayFannedEffect::OnReset() {
  StopFlights();
  HideEffects();
  effectList.clear();
  // The one place where the hit history is emptied, letting the same entities be hit again.
  HistoryEntityIDList.clear();
  waitShowEntityIDList.clear();
  IsComplete = false;
  IsError = false;
  listener_.Unsubscribe();
}

void PlayFannedEffect::StopFlights() {
  for (Flight& flight : flights_) {
    // Marked as landed before the kill, so HitTest and Landed do nothing if called during it.
    flight.landed = true;
    if (Tween::Tweener* tween = flight.tween.Get()) tween->Kill(false);
    flight.tween = nullptr;
  }
}

void PlayFannedEffect::HideEffects() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return;
  for (const auto& effect : effectList)
    if (effect && entities->HasEntity(effect->Id())) entities->HideEntity(effect->Id(), {});
}

}  // namespace Game::Runtime
