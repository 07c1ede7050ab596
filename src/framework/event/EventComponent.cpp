#include "framework/event/EventComponent.h"

#include <memory>

#include "engine/frame/PlayerLoop.h"

namespace Framework {
namespace {

// Scripts subscribe functions: the same function twice is one subscription,
// so a script may subscribe again without checking first.
void subscribeScript(EventComponent* self, int id, std::shared_ptr<Reflect::Callable> handler) {
  EventHandler h = EventHandler::Of(std::move(handler));
  if (!self->Check(id, h)) self->Subscribe(id, std::move(h));
}

void unsubscribeScript(EventComponent* self, int id, std::shared_ptr<Reflect::Callable> handler) {
  self->Unsubscribe(id, EventHandler::Of(std::move(handler)));
}

bool checkScript(EventComponent* self, int id, std::shared_ptr<Reflect::Callable> handler) {
  return self->Check(id, EventHandler::Of(std::move(handler)));
}

}  // namespace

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
      .Method("Count", &EventComponent::Count)
      .Method("Fire", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                          &EventComponent::Fire))
      .Method("FireNow", static_cast<void (EventComponent::*)(Reflect::Object*, Reflect::Ref<GameEventArgs>)>(
                             &EventComponent::FireNow))
      .Extension<EventComponent>("Subscribe", &subscribeScript)
      .Extension<EventComponent>("Unsubscribe", &unsubscribeScript)
      .Extension<EventComponent>("Check", &checkScript);
}

}  // namespace Framework
