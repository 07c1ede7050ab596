#pragma once
// A weak reference to an object: a slot and a generation. It reads as null once
// its target has been deleted; copying it costs two integers, nothing atomic.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "reflect/Object.h"
#include "reflect/ObjectTable.h"

namespace Reflect {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target != nullptr) {
      slot_ = static_cast<const Object*>(target)->HandleSlot();
      generation_ = ObjectTable::Generation(slot_);
    }
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) : slot_(other.Slot()), generation_(other.Generation()) {}

  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(slot_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }

  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }
  // Stable identity of the target for as long as any handle to it can resolve.
  std::uint64_t Id() const { return (std::uint64_t{generation_} << 32) | slot_; }

  template <class U>
  bool operator==(const Handle<U>& other) const {
    return slot_ == other.Slot() && generation_ == other.Generation();
  }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace Reflect
