#include "framework/reference/ReferencePool.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/error/GameFrameworkException.h"

namespace Framework {
namespace {

// Records move between a thread's shelf and the shared store this many at a
// time, so that a record handed from one thread to another costs the shared
// lock once per batch instead of once per record.
constexpr std::size_t kBatch = 32;
constexpr std::size_t kShelfLimit = 2 * kBatch;

// Held for a few pushes or pops only, so waiting spins.
class SpinLock {
 public:
  void lock() {
    while (locked_.exchange(true, std::memory_order_acquire))
      while (locked_.load(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() { locked_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> locked_ = false;
};

using Records = std::vector<Reflect::Ref<IReference>>;

// One thread's unused records and counts of one type. Only counting and
// clearing take its lock from another thread. A cache line of its own keeps
// two threads' shelves from slowing each other down.
struct alignas(64) Shelf {
  SpinLock lock;
  Records unused;
  std::size_t acquired = 0;
  std::size_t released = 0;
  bool owned = true;  // false once its thread has ended; the next new thread adopts it
};

// Every shelf of one type, and the records the shelves gave up. Shelves are
// never freed, so a thread can keep pointing at its own.
struct alignas(64) Collection {
  SpinLock lock;
  Records unused;
  std::vector<std::unique_ptr<Shelf>> shelves;
  std::size_t acquired = 0;  // by threads that have ended
  std::size_t released = 0;

  Shelf* Adopt() {
    std::lock_guard guard(lock);
    for (auto& shelf : shelves)
      if (!shelf->owned) {
        shelf->owned = true;
        return shelf.get();
      }
    return shelves.emplace_back(std::make_unique<Shelf>()).get();
  }

  // The shelf's thread has ended: its records and counts become the collection's.
  void Disown(Shelf& shelf) {
    Records records;
    std::size_t acquiredThere = 0, releasedThere = 0;
    {
      std::lock_guard guard(shelf.lock);
      records.swap(shelf.unused);
      acquiredThere = std::exchange(shelf.acquired, 0);
      releasedThere = std::exchange(shelf.released, 0);
    }
    std::lock_guard guard(lock);
    unused.insert(unused.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    acquired += acquiredThere;
    released += releasedThere;
    shelf.owned = false;
  }

  std::vector<Shelf*> Shelves() {
    std::lock_guard guard(lock);
    std::vector<Shelf*> all;
    for (auto& shelf : shelves) all.push_back(shelf.get());
    return all;
  }
};

struct Collections {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::unique_ptr<Collection>> byType;
};

Collections& collections() {
  static Collections c;
  return c;
}

Collection* find(std::type_index type) {
  Collections& all = collections();
  std::lock_guard lock(all.mutex);
  auto it = all.byType.find(type);
  return it == all.byType.end() ? nullptr : it->second.get();
}

Collection& findOrMake(std::type_index type) {
  Collections& all = collections();
  std::lock_guard lock(all.mutex);
  std::unique_ptr<Collection>& c = all.byType[type];
  if (!c) c = std::make_unique<Collection>();
  return *c;
}

struct Place {
  Collection* collection;
  Shelf* shelf;
};

// The shelves of the calling thread. They are found by the address of their
// type's type_info, which spares hashing the type's name at every call.
class ThreadShelves {
 public:
  ~ThreadShelves() {
    for (const Entry& e : entries_)
      if (e.first) e.place.collection->Disown(*e.place.shelf);
  }

  Place Of(const std::type_info& type) {
    for (const Entry& e : entries_)
      if (e.type == &type) return e.place;
    Collection& c = findOrMake(type);
    // Another type_info object may stand for the same type.
    for (const Entry& e : entries_)
      if (e.place.collection == &c) return entries_.emplace_back(Entry{&type, e.place, false}).place;
    return entries_.emplace_back(Entry{&type, {&c, c.Adopt()}, true}).place;
  }

 private:
  struct Entry {
    const std::type_info* type;
    Place place;
    bool first;  // the entry that adopted the shelf
  };
  std::vector<Entry> entries_;
};

Place placeOf(const std::type_info& type) {
  thread_local ThreadShelves shelves;
  return shelves.Of(type);
}

Reflect::Ref<IReference> popBack(Records& records) {
  Reflect::Ref<IReference> last = std::move(records.back());
  records.pop_back();
  return last;
}

// Records are destroyed outside every lock: a destructor may use the pool.
void dropAll(Collection& c, bool resetCounts) {
  Records dropped;
  for (Shelf* shelf : c.Shelves()) {
    std::lock_guard guard(shelf->lock);
    std::move(shelf->unused.begin(), shelf->unused.end(), std::back_inserter(dropped));
    shelf->unused.clear();
    if (resetCounts) shelf->acquired = shelf->released = 0;
  }
  std::lock_guard guard(c.lock);
  std::move(c.unused.begin(), c.unused.end(), std::back_inserter(dropped));
  c.unused.clear();
  if (resetCounts) c.acquired = c.released = 0;
}

}  // namespace

Reflect::Ref<IReference> ReferencePool::Take(const std::type_info& type) {
  auto [collection, shelf] = placeOf(type);
  {
    std::lock_guard guard(shelf->lock);
    ++shelf->acquired;
    if (!shelf->unused.empty()) return popBack(shelf->unused);
  }
  Records batch;
  {
    std::lock_guard guard(collection->lock);
    std::size_t n = std::min(kBatch, collection->unused.size());
    auto from = collection->unused.end() - static_cast<std::ptrdiff_t>(n);
    batch.assign(std::make_move_iterator(from), std::make_move_iterator(collection->unused.end()));
    collection->unused.erase(from, collection->unused.end());
  }
  if (batch.empty()) return nullptr;
  Reflect::Ref<IReference> reference = popBack(batch);
  std::lock_guard guard(shelf->lock);
  shelf->unused.insert(shelf->unused.end(), std::make_move_iterator(batch.begin()),
                       std::make_move_iterator(batch.end()));
  return reference;
}

void ReferencePool::Give(Reflect::Ref<IReference> reference) {
  if (!reference) throw GameFrameworkException("Reference is invalid.");
  auto [collection, shelf] = placeOf(typeid(*reference));
  bool reusable = reference->RefCount() == 1;
  if (reusable) reference->Clear();
  Records spill;
  {
    std::lock_guard guard(shelf->lock);
    ++shelf->released;
    if (reusable) shelf->unused.push_back(std::move(reference));
    if (shelf->unused.size() > kShelfLimit) {
      // The records given longest ago go; the latest stay warm for this thread.
      auto to = shelf->unused.begin() + kBatch;
      spill.assign(std::make_move_iterator(shelf->unused.begin()), std::make_move_iterator(to));
      shelf->unused.erase(shelf->unused.begin(), to);
    }
  }
  if (spill.empty()) return;
  std::lock_guard guard(collection->lock);
  collection->unused.insert(collection->unused.end(), std::make_move_iterator(spill.begin()),
                            std::make_move_iterator(spill.end()));
}

void ReferencePool::Store(const std::type_info& type, Reflect::Ref<IReference> reference) {
  Collection& c = findOrMake(type);
  std::lock_guard guard(c.lock);
  c.unused.push_back(std::move(reference));
}

void ReferencePool::RemoveAll(std::type_index type) {
  if (Collection* c = find(type)) dropAll(*c, false);
}

void ReferencePool::Clear() {
  std::vector<Collection*> every;
  {
    Collections& all = collections();
    std::lock_guard lock(all.mutex);
    for (auto& [type, c] : all.byType) every.push_back(c.get());
  }
  for (Collection* c : every) dropAll(*c, true);
}

ReferencePool::Count ReferencePool::Counts(std::type_index type) {
  Collection* c = find(type);
  if (c == nullptr) return {};
  Count count;
  for (Shelf* shelf : c->Shelves()) {
    std::lock_guard guard(shelf->lock);
    count.unused += shelf->unused.size();
    count.acquired += shelf->acquired;
    count.released += shelf->released;
  }
  std::lock_guard guard(c->lock);
  count.unused += c->unused.size();
  count.acquired += c->acquired;
  count.released += c->released;
  count.inUse = count.acquired > count.released ? count.acquired - count.released : 0;
  return count;
}

}  // namespace Framework
