#include "framework/event/ReferencePool.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace Framework {

// The records of one type. Each type has its own lock, so that the network
// thread taking packets and the main thread giving events back never wait for
// each other, and the lock is held for a push or a pop only.
struct ReferencePool::Collection {
  void lock() {
    while (locked.exchange(true, std::memory_order_acquire))
      while (locked.load(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() { locked.store(false, std::memory_order_release); }

  std::atomic<bool> locked = false;
  std::vector<Reflect::Ref<IReference>> unused;
  std::size_t inUse = 0;
  std::size_t acquired = 0;
  std::size_t released = 0;
};

namespace {

// Every type's collection. A collection, once made, lives as long as the
// process, so that each thread can remember where it is.
struct Collections {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::unique_ptr<ReferencePool::Collection>> byType;
};

Collections& collections() {
  static Collections c;
  return c;
}

ReferencePool::Collection* find(std::type_index type) {
  Collections& all = collections();
  std::lock_guard lock(all.mutex);
  auto it = all.byType.find(type);
  return it == all.byType.end() ? nullptr : it->second.get();
}

}  // namespace

// The type's collection, made on first use. Each thread remembers the few
// collections it uses by the address of their type's type_info, which spares
// hashing the type's name at every call.
ReferencePool::Collection& ReferencePool::CollectionOf(const std::type_info& type) {
  thread_local std::vector<std::pair<const std::type_info*, Collection*>> seen;
  for (const auto& [known, c] : seen)
    if (known == &type) return *c;
  Collections& all = collections();
  std::lock_guard lock(all.mutex);
  std::unique_ptr<Collection>& made = all.byType[type];
  if (!made) made = std::make_unique<Collection>();
  seen.emplace_back(&type, made.get());
  return *made;
}

Reflect::Ref<IReference> ReferencePool::Take(Collection& c) {
  std::lock_guard lock(c);
  ++c.acquired;
  ++c.inUse;
  if (c.unused.empty()) return nullptr;
  Reflect::Ref<IReference> reference = std::move(c.unused.back());
  c.unused.pop_back();
  return reference;
}

void ReferencePool::Give(Reflect::Ref<IReference> reference) {
  if (!reference) throw GameFrameworkException("Reference is invalid.");
  Collection& c = CollectionOf(typeid(*reference));
  bool reusable = reference->RefCount() == 1;
  if (reusable) reference->Clear();
  std::lock_guard lock(c);
  ++c.released;
  if (c.inUse > 0) --c.inUse;
  if (reusable) c.unused.push_back(std::move(reference));
}

void ReferencePool::Store(const std::type_info& type, Reflect::Ref<IReference> reference) {
  Collection& c = CollectionOf(type);
  std::lock_guard lock(c);
  c.unused.push_back(std::move(reference));
}

// Records are destroyed after the lock is let go: a destructor may use the pool.
void ReferencePool::RemoveAll(std::type_index type) {
  Collection* c = find(type);
  if (c == nullptr) return;
  std::vector<Reflect::Ref<IReference>> dropped;
  {
    std::lock_guard lock(*c);
    dropped.swap(c->unused);
  }
}

void ReferencePool::Clear() {
  std::vector<Collection*> every;
  {
    Collections& all = collections();
    std::lock_guard lock(all.mutex);
    for (auto& [type, c] : all.byType) every.push_back(c.get());
  }
  for (Collection* c : every) {
    std::vector<Reflect::Ref<IReference>> dropped;
    {
      std::lock_guard lock(*c);
      dropped.swap(c->unused);
      c->inUse = c->acquired = c->released = 0;
    }
  }
}

ReferencePool::Count ReferencePool::Counts(std::type_index type) {
  Collection* c = find(type);
  if (c == nullptr) return {};
  std::lock_guard lock(*c);
  return {c->unused.size(), c->inUse, c->acquired, c->released};
}

}  // namespace Framework
