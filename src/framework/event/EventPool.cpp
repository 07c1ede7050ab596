#include "framework/event/EventPool.h"

#include <exception>
#include <string>

#include "engine/log/Debug.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"

namespace Framework {

EventPool::~EventPool() { Shutdown(); }

std::size_t EventPool::Count(int id) const {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return 0;
  std::size_t n = 0;
  for (const auto& entry : it->second)
    if (!entry->removed) ++n;
  return n;
}

bool EventPool::Check(int id, const EventHandler& handler) const { return Find(id, handler) != nullptr; }

void EventPool::Subscribe(int id, EventHandler handler) {
  if (!handler) throw GameFrameworkException("Event handler is invalid.");
  if (Find(id, handler) != nullptr)
    throw GameFrameworkException("Event '" + std::to_string(id) + "' does not allow duplicate handler.");
  handlers_[id].push_back(std::make_unique<Entry>(Entry{std::move(handler)}));
}

void EventPool::Unsubscribe(int id, const EventHandler& handler) {
  if (!handler) throw GameFrameworkException("Event handler is invalid.");
  auto* entry = const_cast<Entry*>(Find(id, handler));
  if (entry == nullptr)
    throw GameFrameworkException("Event '" + std::to_string(id) + "' not exists specified handler.");
  entry->removed = true;
  needsCompact_ = true;
  if (delivering_ == 0) Compact();
}

void EventPool::Fire(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e) {
  if (!e) throw GameFrameworkException("Event is invalid.");
  queue_.push_back({Reflect::Handle<Reflect::Object>(sender), std::move(e)});
}

void EventPool::FireNow(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e) {
  if (!e) throw GameFrameworkException("Event is invalid.");
  Deliver(sender, std::move(e));
}

void EventPool::Dispatch() {
  // The queue and the batch trade their buffers, so that firing takes nothing
  // from the heap once they have grown.
  std::vector<Queued> batch = std::move(spare_);
  batch.swap(queue_);
  // A sender destroyed since it fired reaches the handlers as null.
  for (Queued& q : batch) Deliver(q.sender.Get(), std::move(q.args));
  batch.clear();
  spare_ = std::move(batch);
}

void EventPool::Shutdown() {
  std::vector<Queued> dropped;
  dropped.swap(queue_);
  for (Queued& q : dropped) ReferencePool::Release(std::move(q.args));
  if (delivering_ == 0) {
    handlers_.clear();
    return;
  }
  for (auto& [id, entries] : handlers_)
    for (auto& entry : entries) entry->removed = true;
  needsCompact_ = true;
}

void EventPool::Deliver(Reflect::Object* sender, Reflect::Ref<GameEventArgs> e) {
  int id = e->Id();
  ++delivering_;
  if (auto it = handlers_.find(id); it != handlers_.end()) {
    // Entries stay in place while anything is delivering, so indexes hold even
    // when a handler subscribes or unsubscribes; later subscribers are past `n`.
    Entries& entries = it->second;
    std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& entry = *entries[i];
      if (!entry.removed) Invoke(entry, sender, *e);
    }
  }
  --delivering_;
  if (delivering_ == 0 && needsCompact_) Compact();
  // The args are valid during their delivery only: a script that kept them
  // finds them null instead of the data of whatever event reuses them.
  e->DropHandles();
  ReferencePool::Release(std::move(e));
}

void EventPool::Invoke(Entry& entry, Reflect::Object* sender, GameEventArgs& e) {
  if (!entry.handler.IsAlive()) {
    entry.removed = true;
    needsCompact_ = true;
    return;
  }
  try {
    entry.handler(sender, e);
  } catch (const std::exception& ex) {
    Engine::Debug::LogException(ex);
  } catch (...) {
    Engine::Debug::LogError("Event '" + std::to_string(e.Id()) + "' handler failed with an unknown exception.");
  }
}

const EventPool::Entry* EventPool::Find(int id, const EventHandler& handler) const {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return nullptr;
  for (const auto& entry : it->second)
    if (!entry->removed && entry->handler == handler) return entry.get();
  return nullptr;
}

void EventPool::Compact() {
  for (auto it = handlers_.begin(); it != handlers_.end();) {
    std::erase_if(it->second, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    it = it->second.empty() ? handlers_.erase(it) : std::next(it);
  }
  needsCompact_ = false;
}

}  // namespace Framework
