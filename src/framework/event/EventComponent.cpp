#include "framework/event/EventComponent.h"

#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"

namespace Framework {

EventComponent::~EventComponent() = default;

void EventComponent::Awake() {
  GameFrameworkComponent::Awake();
  dispatchStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Events,
                                              "Framework.EventComponent", [this] { pool_.Dispatch(); });
}

void EventComponent::OnDestroy() {
  dispatchStep_.Reset();
  pool_.Shutdown();
  GameFrameworkComponent::OnDestroy();
}

void EventComponent::Bind(Reflect::ClassBuilder<EventComponent>& b) {
  b.Property("EventCount", &EventComponent::EventCount)
      .Method("Count", &EventComponent::Count)
      .Method("Fire", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                          &EventComponent::Fire))
      .Method("FireNow", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                             &EventComponent::FireNow));
}

}  // namespace Framework
