#pragma once
// The arguments of one call into C++ as variants: on the stack for the few
// arguments a call usually has, so such a call allocates nothing.
#include <cstddef>
#include <new>
#include <span>
#include <vector>

#include "reflect/Variant.h"

namespace Lua {

class ArgBuffer {
 public:
  static constexpr std::size_t kInline = 6;

  explicit ArgBuffer(std::size_t count) {
    if (count > kInline) heap_.reserve(count);
  }
  ArgBuffer(const ArgBuffer&) = delete;
  ArgBuffer& operator=(const ArgBuffer&) = delete;
  ~ArgBuffer() {
    for (std::size_t i = 0; i < size_; ++i) Inline()[i].~Variant();
  }

  // Adds the variant `make` returns, built in place.
  template <class Make>
  void Emplace(Make make) {
    if (heap_.capacity() > 0)
      heap_.push_back(make());
    else
      new (&Inline()[size_++]) Reflect::Variant(make());
  }
  std::span<const Reflect::Variant> Span() const {
    if (heap_.capacity() > 0) return heap_;
    return {Inline(), size_};
  }

 private:
  Reflect::Variant* Inline() { return std::launder(reinterpret_cast<Reflect::Variant*>(storage_)); }
  const Reflect::Variant* Inline() const {
    return std::launder(reinterpret_cast<const Reflect::Variant*>(storage_));
  }

  alignas(Reflect::Variant) std::byte storage_[kInline * sizeof(Reflect::Variant)];
  std::size_t size_ = 0;
  std::vector<Reflect::Variant> heap_;
};

}  // namespace Lua
