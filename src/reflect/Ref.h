/*
 * Keeps a record alive by owning one of its references. Making a Ref from a raw pointer or copying
 * one adds a reference, destruction and reset give it back, and moves hand it on without touching
 * the count.
 */
#pragma once
// Strong reference to a RefCounted record.
#include <concepts>
#include <cstddef>
#include <utility>

#include "reflect/RefCounted.h"

namespace Reflect {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(Ref<U>&& o) noexcept : p_(o.Detach()) {}
  ~Ref() { reset(); }

  // Taken by value, so one operator serves copy and move; the old pointer leaves in `o` and is
  // released with it.
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(p_, nullptr); }
  void reset() {
    // Cleared before the release, so a destructor that comes back to this Ref finds it empty.
    if (p_) std::exchange(p_, nullptr)->ReleaseRef();
  }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const Ref& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace Reflect
