/*
 * Collects a property wrapper for each renderer under the target, writes the tint through them and
 * starts a one-shot timer. The timer callback takes the tint off and sets IsComplete, which
 * OnUpdate polls. A timer_ of 0 means that no timer is pending.
 */
#include "game/battle/PlayColor.h"

#include <cmath>

#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "game/core/ClientApp.h"
#include "game/effects/ColorUtility.h"
#include "game/timer/TimerComponent.h"

namespace Game::Runtime {

PlayColor::PlayColor() {
  Port("TargetGameObject", TargetGameObject);
  Port("DeleyTime", DeleyTime);
  Port("HexColor", HexColor);
  Port("Value", Value);
}

// The target is settled once on awake; later starts reuse this handle.
void PlayColor::OnAwake() { selfGameobject = TargetGameObject->Value ? TargetGameObject->Value.Get() : gameObject(); }

void PlayColor::OnStart() {
  StopTimer();
  materialPropertys.clear();
  if (Engine::GameObject* target = selfGameobject.Get())
    for (Engine::Renderer* renderer : target->GetComponentsInChildren<Engine::Renderer>())
      materialPropertys.push_back(Reflect::MakeRef<MaterialPropertyToShader>(renderer));
  built_ = true;
  IsComplete = false;
  IsError = false;
  // Fails before a shader property is written or a timer started.
  if (HexColor->Value.empty()) {
    IsError = true;
    return;
  }
  const Engine::Color colour = ColorUtility::HexToColor(HexColor->Value);
  for (const Reflect::Ref<MaterialPropertyToShader>& entry : materialPropertys) {
    if (entry->HasProperty("_Value")) entry->SetFloat("_Value", Value->Value);
    if (entry->HasProperty("_Value")) entry->SetColor("_hitcolor", colour);
    if (entry->HasProperty("_hitcolor")) entry->SetColor("_Hitcolor", colour);
  }
  // Seconds become whole milliseconds, fraction dropped: 0.0625 s gives 62.
  timer_ = ClientApp::Timer()->Add(static_cast<int>(std::trunc(DeleyTime->Value * 1000)), 0, [this](int) {
    timer_ = 0;
    IsComplete = true;
    Restore();
    return false;
  });
}

Behavior::TaskStatus PlayColor::OnUpdate() {
  if (IsComplete) return Behavior::TaskStatus::Success;
  return IsError ? Behavior::TaskStatus::Failure : Behavior::TaskStatus::Running;
}

// OnReset can call this before a start has built the list, hence the built_ check.
void PlayColor::Restore() {
  if (!selfGameobject || !built_) return;
  for (const Reflect::Ref<MaterialPropertyToShader>& entry : materialPropertys)
    if (entry->HasProperty("_Value")) {
      entry->SetFloat("_Value", 0);
      entry->Clear();
    }
}

// The callback captures this, so the destructor must cancel a pending timer.
void PlayColor::StopTimer() {
  if (timer_ == 0) return;
  if (TimerComponent* timers = ClientApp::Timer()) timers->Delete(timer_);
  timer_ = 0;
}

}  // namespace Game::Runtime
