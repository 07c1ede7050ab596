#pragma once
// Bindings through free functions, for what ClassBuilder binds only through
// member functions: computed fields and constructors of foreign value types
// (glm), and extra overloads of an instance operation (a shorter argument
// list standing for C++ default arguments).
#include <span>
#include <utility>

#include "reflect/ClassBuilder.h"

namespace Engine::detail {

template <class T, class R>
void BindGetter(Reflect::ClassBuilder<T>& b, const char* name, R (*getter)(const T&)) {
  Reflect::TypeInfo::Field f;
  f.name = name;
  f.type = &Reflect::Convert<Reflect::Plain<R>>::Type();
  f.get = [getter](void* self) {
    return Reflect::Convert<Reflect::Plain<R>>::To(getter(*Reflect::detail::SelfAs<T>(self)));
  };
  b.Info().AddField(std::move(f));
}

template <class T, class... A>
void BindConstructor(Reflect::ClassBuilder<T>& b, T (*make)(A...)) {
  Reflect::TypeInfo::Overload o;
  o.params = {&Reflect::Convert<Reflect::Plain<A>>::Type()...};
  o.result = &Reflect::Convert<T>::Type();
  o.isStatic = true;
  o.invoke = [make](void*, std::span<const Reflect::Variant> args) { return Reflect::detail::Apply<T, A...>(args, make); };
  b.Info().AddConstructor(std::move(o));
}

// A value type made from its fields in order (T{a...}).
template <class T, class... A>
void BindValueConstructor(Reflect::ClassBuilder<T>& b) {
  BindConstructor<T, A...>(b, +[](A... a) { return T{a...}; });
}

// `fn` takes the object first.
template <class T, class R, class... A>
void BindMethod(Reflect::ClassBuilder<T>& b, const char* name, R (*fn)(T*, A...)) {
  Reflect::TypeInfo::Overload o;
  o.params = {&Reflect::Convert<Reflect::Plain<A>>::Type()...};
  o.result = &Reflect::Convert<Reflect::Plain<R>>::Type();
  o.invoke = [fn](void* self, std::span<const Reflect::Variant> args) {
    T* target = Reflect::detail::SelfAs<T>(self);
    return Reflect::detail::Apply<R, A...>(args, [&](auto&&... a) -> decltype(auto) {
      return fn(target, std::forward<decltype(a)>(a)...);
    });
  };
  b.Info().AddMethod(name).overloads.push_back(std::move(o));
}

}  // namespace Engine::detail
