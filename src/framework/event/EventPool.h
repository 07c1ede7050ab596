#pragma once
// Handlers by event id and the queue of fired events, main thread only.
//
// Dispatch delivers the events queued before it began; an event fired while it
// runs waits for the next Dispatch. During delivery a handler may subscribe
// (the new handler sees the next event) or unsubscribe any handler (it is not
// called again, not even for the event being delivered). A handler that throws
// is logged and the others still run. Every delivered event goes back to the
// reference pool, and handles to it taken during its life read as null.
#include <concepts>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/event/EventHandler.h"
#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Framework {

class EventPool {
 public:
  EventPool() = default;
  EventPool(const EventPool&) = delete;
  EventPool& operator=(const EventPool&) = delete;
  ~EventPool();

  std::size_t Count(int id) const;
  bool Check(int id, const EventHandler& handler) const;
  // A null handler, or one already subscribed to `id`, is an error.
  void Subscribe(int id, EventHandler handler);
  // A handler that is not subscribed to `id` is an error.
  void Unsubscribe(int id, const EventHandler& handler);

  void Fire(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e);
  void FireNow(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e);
  // The args of a derived class: the caller's reference is taken over, not
  // copied, so that a record no one else holds can go back to the pool.
  template <class T>
    requires(std::derived_from<T, GameEventArgs> && !std::same_as<T, GameEventArgs>)
  void Fire(Reflect::Object* sender, Reflect::Ref<T> e) {
    Fire(sender, TakeOver(std::move(e)));
  }
  template <class T>
    requires(std::derived_from<T, GameEventArgs> && !std::same_as<T, GameEventArgs>)
  void FireNow(Reflect::Object* sender, Reflect::Ref<T> e) {
    FireNow(sender, TakeOver(std::move(e)));
  }
  void Dispatch();
  std::size_t QueuedCount() const { return queue_.size(); }

  // Drops the queued events (back to the pool) and every handler.
  void Shutdown();

 private:
  struct Entry {
    EventHandler handler;
    bool removed = false;
  };
  using Entries = std::vector<std::unique_ptr<Entry>>;
  struct Queued {
    Reflect::Handle<Reflect::Object> sender;
    Reflect::Ref<GameEventArgs> args;
  };

  template <class T>
  static Reflect::Ref<GameEventArgs> TakeOver(Reflect::Ref<T> e) {
    Reflect::Ref<GameEventArgs> args(e);
    e.reset();
    return args;
  }
  void Deliver(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e);
  void Invoke(Entry& entry, Reflect::Object* sender, GameEventArgs& e);
  const Entry* Find(int id, const EventHandler& handler) const;
  void Compact();

  std::unordered_map<int, Entries> handlers_;
  std::vector<Queued> queue_;
  std::vector<Queued> spare_;  // an empty buffer for the next dispatch
  int delivering_ = 0;
  bool needsCompact_ = false;
};

}  // namespace Framework
