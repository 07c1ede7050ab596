/*
 * Ties an EventPool to the component's lifetime and to the frame loop. Awake registers a step that
 * dispatches the queue, and OnDestroy takes the step away before it empties the pool. The script
 * overloads wrap a callable in an EventHandler and pass it to the same pool as C++ handlers.
 */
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
  // The step's lambda captures this, so it goes first, before the pool it dispatches is shut down.
  dispatchStep_.Reset();
  pool_.Shutdown();
  GameFrameworkComponent::OnDestroy();
}

bool EventComponent::Check(int id, std::shared_ptr<Reflect::Callable> handler) const {
  return Check(id, EventHandler::Of(std::move(handler)));
}

void EventComponent::Subscribe(int id, std::shared_ptr<Reflect::Callable> handler) {
  EventHandler h = EventHandler::Of(std::move(handler));
  // The pool throws on a duplicate, so checking first turns a repeated script subscription into a
  // no-op. A null callable is never found by Check and still reaches the pool, which throws.
  if (!Check(id, h)) Subscribe(id, std::move(h));
}

void EventComponent::Unsubscribe(int id, std::shared_ptr<Reflect::Callable> handler) {
  // A fresh wrapper is enough, because handlers match by the function they call, not by identity.
  Unsubscribe(id, EventHandler::Of(std::move(handler)));
}

void EventComponent::Bind(Reflect::ClassBuilder<EventComponent>& b) {
  b.Property("EventCount", &EventComponent::EventCount)
      .Method("Count", &EventComponent::Count, {"id"})
      .Method("Fire", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                          &EventComponent::Fire), {"sender", "e"})
      .Method("FireNow", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                             &EventComponent::FireNow), {"sender", "e"})
      .Method("Subscribe",
              static_cast<void (EventComponent::*)(int, std::shared_ptr<Reflect::Callable>)>(&EventComponent::Subscribe),
              {"id", "handler"})
      .Method("Unsubscribe",
              static_cast<void (EventComponent::*)(int, std::shared_ptr<Reflect::Callable>)>(&EventComponent::Unsubscribe),
              {"id", "handler"})
      .Method("Check",
              static_cast<bool (EventComponent::*)(int, std::shared_ptr<Reflect::Callable>) const>(&EventComponent::Check),
              {"id", "handler"});
}

}  // namespace Framework
