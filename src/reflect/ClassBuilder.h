#pragma once
// Binds one C++ type into its TypeInfo. Each registered class has
//   static void Bind(Reflect::ClassBuilder<Self>& b);
// beside its code, listing its script-visible fields and operations:
//   b.Field("Name", &Self::name).Method("Add", &Self::Add, {"a", "b"}).StaticMethod("Quit", &Self::Quit);
// Functions are member function pointers or plain function pointers (a lambda
// without captures passes as +[](...) {...}). The Args after an operation name
// its parameters and give the defaults of trailing ones (see Arg); an
// overloaded name is bound once per overload that differs in its types.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "reflect/Arg.h"
#include "reflect/ArgumentError.h"
#include "reflect/Convert.h"
#include "reflect/ScalarValue.h"
#include "reflect/TypeInfo.h"

namespace Reflect {

namespace detail {

template <class A>
using Converted = decltype(Convert<Plain<A>>::From(std::declval<const Variant&>()));

[[noreturn]] void ThrowArgument(std::size_t index, const ConversionError& e);
[[noreturn]] void ThrowArgumentCount(std::size_t params, std::size_t defaults, std::size_t given);
// Records `args` on `o`, checked against its parameters; `name` is the operation's, for the error.
void NameParams(TypeInfo::Overload& o, Args args, const TypeInfo& type, const char* name);

// Converts every argument (in order, so the first bad one is reported), then
// calls: a conversion error raised inside `fn` itself is not an argument error.
// The parameters after `args` take `defaults`, the values of the last ones.
template <class R, class... A, class Fn>
Variant Apply(std::span<const Variant> args, std::span<const Variant> defaults, Fn&& fn) {
  static_assert((... && (!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)),
                "bound operations take no out-parameters");
  constexpr std::size_t kParams = sizeof...(A);
  if (args.size() > kParams || defaults.size() > kParams || args.size() + defaults.size() < kParams)
    ThrowArgumentCount(kParams, defaults.size(), args.size());
  const std::size_t firstDefault = kParams - defaults.size();
  return [&]<std::size_t... I>(std::index_sequence<I...>) -> Variant {
    std::size_t at = 0;
    auto convert = [&]<std::size_t J, class T>() -> Converted<T> {
      at = J;
      return Convert<Plain<T>>::From(J < args.size() ? args[J] : defaults[J - firstDefault]);
    };
    auto values = [&]() -> std::tuple<Converted<A>...> {
      try {
        return std::tuple<Converted<A>...>{convert.template operator()<I, A>()...};
      } catch (const ConversionError& e) {
        ThrowArgument(at, e);
      }
    }();
    if constexpr (std::is_void_v<R>) {
      std::apply(fn, std::move(values));
      return {};
    } else {
      return Convert<Plain<R>>::To(std::apply(fn, std::move(values)));
    }
  }(std::index_sequence_for<A...>{});
}

// Booleans, numbers and enumerations: what crosses a call as a ScalarValue.
template <class T>
concept ScalarType = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
T FromScalar(const ScalarValue& s) {
  if constexpr (std::is_same_v<T, bool>)
    return s.b;
  else if constexpr (std::is_floating_point_v<T>)
    return Convert<T>::FromDouble(s.f);
  else
    return Convert<T>::FromInt(s.i);
}

template <class T>
ScalarValue ToScalar(T value) {
  if constexpr (std::is_same_v<T, bool>)
    return {.b = value};
  else if constexpr (std::is_floating_point_v<T>)
    return {.f = static_cast<double>(value)};
  else
    return {.i = static_cast<std::int64_t>(value)};
}

// Apply for scalar arguments, with the same order of conversions and the same
// errors; the caller passes exactly one value per parameter.
template <class R, class... A, class Fn>
ScalarValue ApplyScalars(const ScalarValue* args, Fn&& fn) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) -> ScalarValue {
    std::size_t at = 0;
    auto convert = [&]<std::size_t J, class T>() -> Plain<T> {
      at = J;
      return FromScalar<Plain<T>>(args[J]);
    };
    auto values = [&]() -> std::tuple<Plain<A>...> {
      try {
        return std::tuple<Plain<A>...>{convert.template operator()<I, A>()...};
      } catch (const ConversionError& e) {
        ThrowArgument(at, e);
      }
    }();
    if constexpr (std::is_void_v<R>) {
      std::apply(fn, values);
      return {};
    } else {
      return ToScalar<Plain<R>>(std::apply(fn, values));
    }
  }(std::index_sequence_for<A...>{});
}

// An operation bound to `call`, which takes the object (or null) and the
// converted arguments. It is called with variants, and also with scalar
// values when it takes and gives nothing else.
template <class Call, class R, class... A>
struct Bound {
  Call call;

  Variant operator()(void* self, std::span<const Variant> args, std::span<const Variant> defaults) const {
    return Apply<R, A...>(args, defaults,
                          [&](auto&&... a) -> decltype(auto) { return call(self, std::forward<decltype(a)>(a)...); });
  }
  ScalarValue operator()(void* self, const ScalarValue* args) const
    requires((ScalarType<Plain<A>> && ...) && (std::is_void_v<R> || ScalarType<Plain<R>>))
  {
    return ApplyScalars<R, A...>(args, [&](const auto&... a) -> decltype(auto) { return call(self, a...); });
  }
};

template <class... A>
std::vector<const TypeRef*> ParamTypes() {
  return {&Convert<Plain<A>>::Type()...};
}

template <class T, class... A>
T MakeValue(A... a) {
  return T{a...};
}
template <class T, class... A>
Ref<T> MakeRecord(A... a) {
  return MakeRef<T>(a...);
}

template <class T>
T* SelfAs(void* self) {
  if constexpr (std::derived_from<T, Object>)
    return static_cast<T*>(static_cast<Object*>(self));
  else
    return static_cast<T*>(self);
}

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(TypeInfo& info) : info_(info) {}

  // Instance fields and properties; a property's getter may also be a free
  // function taking the object (values that glm computes, for one).
  template <class M, class C>
  ClassBuilder& Field(const char* name, M C::*member) {
    AddField<M>(name, false,
                [member](void* self) { return Convert<M>::To(detail::SelfAs<T>(self)->*member); },
                [member](void* self, const Variant& v) { detail::SelfAs<T>(self)->*member = Convert<M>::From(v); });
    return *this;
  }
  template <class M, class C>
  ClassBuilder& ReadOnlyField(const char* name, M C::*member) {
    AddField<M>(name, false, [member](void* self) { return Convert<M>::To(detail::SelfAs<T>(self)->*member); }, {});
    return *this;
  }
  template <class R, class C>
  ClassBuilder& Property(const char* name, R (C::*getter)() const) {
    AddField<Plain<R>>(name, false, [getter](void* self) { return Convert<Plain<R>>::To((detail::SelfAs<T>(self)->*getter)()); },
                       {});
    return *this;
  }
  template <class R, class C, class S, class D>
  ClassBuilder& Property(const char* name, R (C::*getter)() const, void (D::*setter)(S)) {
    AddField<Plain<R>>(
        name, false, [getter](void* self) { return Convert<Plain<R>>::To((detail::SelfAs<T>(self)->*getter)()); },
        [setter](void* self, const Variant& v) { (detail::SelfAs<T>(self)->*setter)(Convert<Plain<S>>::From(v)); });
    return *this;
  }
  template <class R>
  ClassBuilder& Property(const char* name, R (*getter)(const T&)) {
    AddField<Plain<R>>(name, false, [getter](void* self) { return Convert<Plain<R>>::To(getter(*detail::SelfAs<T>(self))); },
                       {});
    return *this;
  }

  // Static fields and properties.
  template <class V>
  ClassBuilder& StaticField(const char* name, V* variable) {
    AddField<V>(name, true, [variable](void*) { return Convert<V>::To(*variable); },
                [variable](void*, const Variant& v) { *variable = Convert<V>::From(v); });
    return *this;
  }
  template <class R>
  ClassBuilder& StaticProperty(const char* name, R (*getter)()) {
    AddField<Plain<R>>(name, true, [getter](void*) { return Convert<Plain<R>>::To(getter()); }, {});
    return *this;
  }
  template <class R, class S>
  ClassBuilder& StaticProperty(const char* name, R (*getter)(), void (*setter)(S)) {
    AddField<Plain<R>>(name, true, [getter](void*) { return Convert<Plain<R>>::To(getter()); },
                       [setter](void*, const Variant& v) { setter(Convert<Plain<S>>::From(v)); });
    return *this;
  }

  // Instance operations: member functions, or free functions taking the object first.
  template <class R, class C, class... A>
  ClassBuilder& Method(const char* name, R (C::*fn)(A...), Args args = {}) {
    return AddOverload<R, A...>(info_.AddMethod(name), name, false, args, [fn](void* self, auto&&... a) -> decltype(auto) {
      return (detail::SelfAs<T>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class C, class... A>
  ClassBuilder& Method(const char* name, R (C::*fn)(A...) const, Args args = {}) {
    return AddOverload<R, A...>(info_.AddMethod(name), name, false, args, [fn](void* self, auto&&... a) -> decltype(auto) {
      return (detail::SelfAs<T>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class... A>
  ClassBuilder& Method(const char* name, R (*fn)(T*, A...), Args args = {}) {
    return AddOverload<R, A...>(info_.AddMethod(name), name, false, args, [fn](void* self, auto&&... a) -> decltype(auto) {
      return fn(detail::SelfAs<T>(self), std::forward<decltype(a)>(a)...);
    });
  }

  template <class R, class... A>
  ClassBuilder& StaticMethod(const char* name, R (*fn)(A...), Args args = {}) {
    return AddOverload<R, A...>(info_.AddMethod(name), name, true, args, [fn](void*, auto&&... a) -> decltype(auto) {
      return fn(std::forward<decltype(a)>(a)...);
    });
  }

  // An operation of another type `Target`, declared here: `fn` takes the target first.
  template <class Target, class R, class First, class... A>
  ClassBuilder& Extension(const char* name, R (*fn)(First, A...), Args args = {}) {
    TypeInfo::Method& method = const_cast<TypeInfo&>(TypeOf<Target>()).AddExtension(name, &info_);
    return AddOverload<R, A...>(method, name, false, args, [fn](void* self, auto&&... a) -> decltype(auto) {
      return fn(detail::SelfAs<Target>(self), std::forward<decltype(a)>(a)...);
    });
  }

  // A static operation of another type `Target`, declared here: for a type
  // whose operation takes one declared above the target's own code.
  template <class Target, class R, class... A>
  ClassBuilder& StaticExtension(const char* name, R (*fn)(A...), Args args = {}) {
    TypeInfo::Method& method = const_cast<TypeInfo&>(TypeOf<Target>()).AddExtension(name, &info_);
    return AddOverload<R, A...>(method, name, true, args, [fn](void*, auto&&... a) -> decltype(auto) {
      return fn(std::forward<decltype(a)>(a)...);
    });
  }

  // A constructor reachable from scripts: of a record (made reference
  // counted) or a value type (T{a...}, its fields in order) from `A...`, or
  // whatever `make` makes.
  template <class... A>
  ClassBuilder& Constructor(Args args = {}) {
    if constexpr (std::derived_from<T, RefCounted>) {
      return Constructor(&detail::MakeRecord<T, A...>, args);
    } else {
      static_assert(IsValueType<T>::value, "scripts construct only records and value types");
      return Constructor(&detail::MakeValue<T, A...>, args);
    }
  }
  template <class R, class... A>
  ClassBuilder& Constructor(R (*make)(A...), Args args = {}) {
    TypeInfo::Overload o;
    o.params = detail::ParamTypes<A...>();
    o.result = &Convert<Plain<R>>::Type();
    o.isStatic = true;
    o.invoke = [make](void*, std::span<const Variant> given, std::span<const Variant> defaults) {
      return detail::Apply<R, A...>(given, defaults, make);
    };
    detail::NameParams(o, args, info_, "constructor");
    info_.AddConstructor(std::move(o));
    return *this;
  }

 private:
  template <class M>
  void AddField(const char* name, bool isStatic, std::function<Variant(void*)> get,
                std::function<void(void*, const Variant&)> set) {
    TypeInfo::Field f;
    f.name = name;
    f.type = &Convert<M>::Type();
    f.isStatic = isStatic;
    f.get = std::move(get);
    f.set = std::move(set);
    info_.AddField(std::move(f));
  }

  template <class R, class... A, class Call>
  ClassBuilder& AddOverload(TypeInfo::Method& method, const char* name, bool isStatic, Args args, Call call) {
    TypeInfo::Overload o;
    o.params = detail::ParamTypes<A...>();
    o.result = &Convert<Plain<R>>::Type();
    o.isStatic = isStatic;
    o.invoke = detail::Bound<Call, R, A...>{call};
    detail::NameParams(o, args, info_, name);
    method.overloads.push_back(std::move(o));
    return *this;
  }

  TypeInfo& info_;
};

}  // namespace Reflect
