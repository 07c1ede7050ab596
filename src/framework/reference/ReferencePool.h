#pragma once
// Reusable records by type. Safe for concurrent use: the network thread takes
// packets from it while the main thread gives them and events back. Each
// thread keeps the records it gave back on a shelf of its own and trades them
// with the other threads in batches, so neither waits for the other.
//
// A record belongs to one thread at a time (its reference count is not atomic):
// the thread that acquired it hands it over through a queue, and whoever holds
// the last reference releases it. Release takes the caller's reference; a record
// that is still referenced elsewhere (a script kept the event) is not cleared
// and not handed out again, it simply dies with its last holder.
#include <concepts>
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/reference/IReference.h"
#include "reflect/Ref.h"

namespace Framework {

class ReferencePool {
 public:
  template <class T>
    requires std::derived_from<T, IReference>
  static Reflect::Ref<T> Acquire() {
    Reflect::Ref<IReference> reused = Take(typeid(T));
    if (!reused) return Reflect::MakeRef<T>();
    return Reflect::Ref<T>(static_cast<T*>(reused.Get()));
  }

  template <class T>
    requires std::derived_from<T, IReference>
  static void Release(Reflect::Ref<T>&& reference) {
    Reflect::Ref<IReference> held(reference);
    reference.reset();
    Give(std::move(held));
  }

  // Puts `count` new records of T in the pool ahead of use.
  template <class T>
    requires std::derived_from<T, IReference>
  static void Add(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Store(typeid(T), Reflect::MakeRef<T>());
  }

  template <class T>
  static void RemoveAll() {
    RemoveAll(typeid(T));
  }
  // Drops every pooled record of every type; counts start again from zero.
  static void Clear();

  template <class T>
  static std::size_t GetUnusedCount() {
    return Counts(typeid(T)).unused;
  }
  // Records acquired and not released yet (never below zero).
  template <class T>
  static std::size_t GetUsingCount() {
    return Counts(typeid(T)).inUse;
  }
  template <class T>
  static std::size_t GetAcquireCount() {
    return Counts(typeid(T)).acquired;
  }
  template <class T>
  static std::size_t GetReleaseCount() {
    return Counts(typeid(T)).released;
  }

 private:
  struct Count {
    std::size_t unused = 0;
    std::size_t inUse = 0;
    std::size_t acquired = 0;
    std::size_t released = 0;
  };

  static Reflect::Ref<IReference> Take(const std::type_info& type);
  static void Give(Reflect::Ref<IReference> reference);
  static void Store(const std::type_info& type, Reflect::Ref<IReference> reference);
  static void RemoveAll(std::type_index type);
  static Count Counts(std::type_index type);
};

}  // namespace Framework
