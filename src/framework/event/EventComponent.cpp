#include "framework/event/EventComponent.h"

#include "engine/frame/PlayerLoop.h"

namespace Framework {

EventComponent::~EventComponent() { Engine::PlayerLoop::RemoveStep(dispatchStep_); }

void EventComponent::Awake() {
  GameFrameworkComponent::Awake();
  dispatchStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, kDispatchOrder, "Framework.EventComponent",
                                              [this] { pool_.Dispatch(); });
}

void EventComponent::OnDestroy() {
  Engine::PlayerLoop::RemoveStep(dispatchStep_);
  dispatchStep_ = 0;
  pool_.Shutdown();
  GameFrameworkComponent::OnDestroy();
}

void EventComponent::Bind(Reflect::ClassBuilder<EventComponent>& b) {
  b.Property("EventCount", &EventComponent::EventCount)
      .Method("Count", &EventComponent::Count, {"id"})
      .Method("Fire", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                          &EventComponent::Fire), {"sender", "e"})
      .Method("FireNow", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                             &EventComponent::FireNow), {"sender", "e"});
}

}  // namespace Framework
