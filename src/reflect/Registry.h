#pragma once
// The process-wide class registry. Each layer has one list function that
// registers its types (bases before derived types); registering a type twice
// returns the first registration.
#include <concepts>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "reflect/ClassBuilder.h"
#include "reflect/TypeInfo.h"

namespace Reflect {

class Registry {
 public:
  // A class with `static void Bind(ClassBuilder<T>&)`. Object types declare their
  // base with REFLECT_CLASS; other classes are static classes.
  template <class T>
  static TypeInfo& Register(std::string_view ns, std::string_view name) {
    if (TypeSlot<T>::info) return const_cast<TypeInfo&>(*TypeSlot<T>::info);
    TypeInfo& info = Add(ns, name, CategoryOf<T>(), BaseOf<T>());
    TypeSlot<T>::info = &info;
    if constexpr (std::derived_from<T, Object> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.SetFactory([]() -> Object* { return new T(); });
    ClassBuilder<T> builder(info);
    T::Bind(builder);
    return info;
  }

  template <class T>
  static TypeInfo& RegisterValue(std::string_view ns, std::string_view name, void (*bind)(ClassBuilder<T>&)) {
    static_assert(IsValueType<T>::value, "declare the type with REFLECT_VALUE_TYPE");
    if (TypeSlot<T>::info) return const_cast<TypeInfo&>(*TypeSlot<T>::info);
    TypeInfo& info = Add(ns, name, TypeCategory::Value, nullptr);
    info.SetValueSize(sizeof(T));
    TypeSlot<T>::info = &info;
    ClassBuilder<T> builder(info);
    bind(builder);
    return info;
  }

  template <class E>
  static TypeInfo& RegisterEnum(std::string_view ns, std::string_view name,
                                std::initializer_list<std::pair<const char*, E>> values) {
    if (TypeSlot<E>::info) return const_cast<TypeInfo&>(*TypeSlot<E>::info);
    TypeInfo& info = Add(ns, name, TypeCategory::Enum, nullptr);
    for (const auto& [n, v] : values) info.AddEnumValue(n, static_cast<std::int64_t>(v));
    TypeSlot<E>::info = &info;
    return info;
  }

  static const TypeInfo* Find(std::string_view fullName);
  // Every registered type, in registration order.
  static std::span<const TypeInfo* const> Types();

 private:
  static TypeInfo& Add(std::string_view ns, std::string_view name, TypeCategory category, const TypeInfo* base);

  template <class T>
  static constexpr TypeCategory CategoryOf() {
    if constexpr (std::derived_from<T, RefCounted>) return TypeCategory::Record;
    else if constexpr (std::derived_from<T, Object>) return TypeCategory::Class;
    else return TypeCategory::Static;
  }
  template <class T>
  static const TypeInfo* BaseOf() {
    if constexpr (std::derived_from<T, Object>) {
      using B = typename T::ReflectBase;
      if constexpr (std::is_void_v<B>) return nullptr;
      else return &B::StaticType();
    } else {
      return nullptr;
    }
  }
};

}  // namespace Reflect
