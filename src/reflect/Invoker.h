#pragma once
// How an overload is called: a plain function pointer and, stored inline, the
// small trivially copyable callable it was bound from (a lambda holding a
// function or member function pointer). Calling costs one indirect call and
// copying allocates nothing. The callable takes the arguments given and the
// defaults of the parameters after them,
//   Variant operator()(void* self, std::span<const Variant> args, std::span<const Variant> defaults) const,
// or, written by hand, the arguments only. One that also takes scalar values,
//   ScalarValue operator()(void* self, const ScalarValue* args) const,
// can be called without variants as well (see TakesScalars).
#include <cstddef>
#include <functional>
#include <new>
#include <span>
#include <type_traits>

#include "reflect/ScalarValue.h"
#include "reflect/Variant.h"

namespace Reflect {

class Invoker {
 public:
  static constexpr std::size_t kCapacity = 2 * sizeof(void*);

  Invoker() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Invoker> &&
             (std::is_invocable_r_v<Variant, const F&, void*, std::span<const Variant>, std::span<const Variant>> ||
              std::is_invocable_r_v<Variant, const F&, void*, std::span<const Variant>>))
  Invoker(F f) : call_(&CallAs<F>) {
    static_assert(sizeof(F) <= kCapacity && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>,
                  "an overload is bound from a small trivially copyable callable (capture pointers only)");
    new (bound_) F(f);
    if constexpr (std::is_invocable_r_v<ScalarValue, const F&, void*, const ScalarValue*>) scalars_ = &ScalarsAs<F>;
  }

  // `defaults` are the values of the parameters after `args`.
  Variant operator()(void* self, std::span<const Variant> args, std::span<const Variant> defaults = {}) const {
    return call_(bound_, self, args, defaults);
  }

  bool TakesScalars() const { return scalars_ != nullptr; }
  // Only where TakesScalars(); one value per parameter, each as ScalarValue
  // says for its declared type.
  ScalarValue CallScalars(void* self, const ScalarValue* args) const { return scalars_(bound_, self, args); }

 private:
  using Call = Variant (*)(const std::byte* bound, void* self, std::span<const Variant> args,
                           std::span<const Variant> defaults);
  using ScalarCall = ScalarValue (*)(const std::byte* bound, void* self, const ScalarValue* args);

  template <class F>
  static const F& As(const std::byte* bound) {
    return *std::launder(reinterpret_cast<const F*>(bound));
  }
  template <class F>
  static Variant CallAs(const std::byte* bound, void* self, std::span<const Variant> args,
                        std::span<const Variant> defaults) {
    if constexpr (std::is_invocable_r_v<Variant, const F&, void*, std::span<const Variant>, std::span<const Variant>>)
      return As<F>(bound)(self, args, defaults);
    else
      return As<F>(bound)(self, args);
  }
  template <class F>
  static ScalarValue ScalarsAs(const std::byte* bound, void* self, const ScalarValue* args) {
    return As<F>(bound)(self, args);
  }
  [[noreturn]] static Variant Empty(const std::byte*, void*, std::span<const Variant>, std::span<const Variant>) {
    throw std::bad_function_call();
  }

  Call call_ = &Empty;
  ScalarCall scalars_ = nullptr;
  alignas(void*) std::byte bound_[kCapacity] = {};
};

}  // namespace Reflect
