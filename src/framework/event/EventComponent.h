#pragma once
// The framework's events. Fire queues an event for the dispatch step, which
// runs in the frame's Update phase after the components' updates
// (FrameStepOrder::Events): an event fired before the step is delivered in the
// same frame, one fired by a handler during the step in the next frame. FireNow delivers at once. After
// delivery the args go back to the reference pool. Main thread only; see
// EventPool for what handlers may do while they are called.
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/frame/FrameStep.h"
#include "framework/event/EventHandler.h"
#include "framework/event/EventPool.h"
#include "framework/core/GameFrameworkComponent.h"

namespace Framework {

class EventComponent : public GameFrameworkComponent {
  REFLECT_CLASS(EventComponent, GameFrameworkComponent)

 public:
  ~EventComponent() override;

  // Events queued and not yet delivered.
  std::size_t EventCount() const { return pool_.QueuedCount(); }
  std::size_t Count(int id) const { return pool_.Count(id); }
  bool Check(int id, const EventHandler& handler) const { return pool_.Check(id, handler); }
  void Subscribe(int id, EventHandler handler) { pool_.Subscribe(id, std::move(handler)); }
  void Unsubscribe(int id, const EventHandler& handler) { pool_.Unsubscribe(id, handler); }
  // Script functions, called as handler(sender, e): the same function twice
  // is one subscription, so subscribing again changes nothing.
  bool Check(int id, std::shared_ptr<Reflect::Callable> handler) const;
  void Subscribe(int id, std::shared_ptr<Reflect::Callable> handler);
  void Unsubscribe(int id, std::shared_ptr<Reflect::Callable> handler);
  void Fire(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e) { pool_.Fire(sender, std::move(e)); }
  void FireNow(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e) { pool_.FireNow(sender, std::move(e)); }
  template <class T>
    requires(std::derived_from<T, GameEventArgs> && !std::same_as<T, GameEventArgs>)
  void Fire(Reflect::Object* sender, Reflect::Ref<T> e) {
    pool_.Fire(sender, std::move(e));
  }
  template <class T>
    requires(std::derived_from<T, GameEventArgs> && !std::same_as<T, GameEventArgs>)
  void FireNow(Reflect::Object* sender, Reflect::Ref<T> e) {
    pool_.FireNow(sender, std::move(e));
  }

  static void Bind(Reflect::ClassBuilder<EventComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  EventPool pool_;
  Engine::FrameStep dispatchStep_;
};

}  // namespace Framework
