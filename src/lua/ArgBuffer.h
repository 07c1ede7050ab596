#pragma once
// The arguments of one call into C++ as variants, on the C++ stack, so a call
// with a few scalar arguments allocates nothing.
#include <cstddef>
#include <new>
#include <span>

#include "reflect/Variant.h"

namespace Lua {

class ArgBuffer {
 public:
  static constexpr int kCapacity = 6;

  ArgBuffer() = default;
  ArgBuffer(const ArgBuffer&) = delete;
  ArgBuffer& operator=(const ArgBuffer&) = delete;
  ~ArgBuffer() {
    if (!scalarsOnly_)
      for (int i = 0; i < size_; ++i) At(i)->~Variant();
  }

  // Adds the variant `make` returns, built in place; at most kCapacity.
  template <class Make>
  void Emplace(Make make) {
    Reflect::Variant* added = new (At(size_++)) Reflect::Variant(make());
    scalarsOnly_ = scalarsOnly_ && added->Kind() <= Reflect::VariantKind::Float;
  }
  std::span<const Reflect::Variant> Span() const {
    return {std::launder(reinterpret_cast<const Reflect::Variant*>(storage_)), static_cast<std::size_t>(size_)};
  }

 private:
  Reflect::Variant* At(int i) { return std::launder(reinterpret_cast<Reflect::Variant*>(storage_)) + i; }

  alignas(Reflect::Variant) std::byte storage_[kCapacity * sizeof(Reflect::Variant)];
  int size_ = 0;
  // Variants of nil, booleans and numbers own nothing: their storage is
  // simply reused, without running their destructors.
  bool scalarsOnly_ = true;
};

}  // namespace Lua
