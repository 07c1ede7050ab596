#include "framework/event/ReferencePool.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace Framework {
namespace {

struct Collection {
  std::vector<Reflect::Ref<IReference>> unused;
  std::size_t inUse = 0;
  std::size_t acquired = 0;
  std::size_t released = 0;
};

struct Pool {
  std::mutex mutex;
  std::unordered_map<std::type_index, Collection> collections;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

Reflect::Ref<IReference> ReferencePool::Take(std::type_index type) {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  Collection& c = p.collections[type];
  ++c.acquired;
  ++c.inUse;
  if (c.unused.empty()) return nullptr;
  Reflect::Ref<IReference> reference = std::move(c.unused.back());
  c.unused.pop_back();
  return reference;
}

void ReferencePool::Give(Reflect::Ref<IReference> reference) {
  if (!reference) throw GameFrameworkException("Reference is invalid.");
  std::type_index type = typeid(*reference);
  bool reusable = reference->RefCount() == 1;
  if (reusable) reference->Clear();
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  Collection& c = p.collections[type];
  ++c.released;
  if (c.inUse > 0) --c.inUse;
  if (reusable) c.unused.push_back(std::move(reference));
}

void ReferencePool::Store(std::type_index type, Reflect::Ref<IReference> reference) {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  p.collections[type].unused.push_back(std::move(reference));
}

// Records are destroyed after the lock is let go: a destructor may use the pool.
void ReferencePool::RemoveAll(std::type_index type) {
  std::vector<Reflect::Ref<IReference>> dropped;
  {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    auto it = p.collections.find(type);
    if (it != p.collections.end()) dropped.swap(it->second.unused);
  }
}

void ReferencePool::Clear() {
  std::unordered_map<std::type_index, Collection> dropped;
  {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    dropped.swap(p.collections);
  }
}

ReferencePool::Count ReferencePool::Counts(std::type_index type) {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  auto it = p.collections.find(type);
  if (it == p.collections.end()) return {};
  const Collection& c = it->second;
  return {c.unused.size(), c.inUse, c.acquired, c.released};
}

}  // namespace Framework
