#pragma once
// A reference to an object of the simulated Java runtime (AndroidRuntime):
// methods and fields are looked up by name. Arguments may be numbers, texts,
// booleans, variants, other AndroidJavaObjects and AndroidJavaRunnables. A
// missing method or field throws AndroidJavaException.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/android/AndroidJavaRunnable.h"
#include "engine/android/JavaObject.h"
#include "reflect/Ref.h"

namespace Engine {

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(Reflect::Ref<JavaObject> object) : object_(std::move(object)) {}
  // A Java object held in a variant (a method's result, a field); nil gives a
  // null reference. Throws AndroidJavaException for anything else.
  AndroidJavaObject(const Reflect::Variant& value);
  // `new className(args...)`.
  template <class... A>
  static AndroidJavaObject New(std::string_view className, A&&... args) {
    const Reflect::Variant in[] = {ToJava(std::forward<A>(args))..., Reflect::Variant()};
    return AndroidJavaObject(Construct(className, std::span<const Reflect::Variant>(in, sizeof...(A))));
  }

  bool IsNull() const { return !object_; }
  JavaObject* Get() const { return object_.Get(); }
  const std::string& className() const;

  template <class... A>
  Reflect::Variant Call(std::string_view method, A&&... args) const {
    const Reflect::Variant in[] = {ToJava(std::forward<A>(args))..., Reflect::Variant()};
    return Invoke(method, std::span<const Reflect::Variant>(in, sizeof...(A)));
  }
  template <class... A>
  AndroidJavaObject CallObject(std::string_view method, A&&... args) const {
    return AndroidJavaObject(Call(method, std::forward<A>(args)...));
  }
  Reflect::Variant Get(std::string_view field) const;
  template <class T>
  void Set(std::string_view field, T&& value) const {
    Store(field, ToJava(std::forward<T>(value)));
  }

  static Reflect::Variant ToJava(const AndroidJavaObject& object) { return Reflect::Variant::FromObject(object.Get()); }
  static Reflect::Variant ToJava(const AndroidJavaRunnable& runnable) { return runnable.ToVariant(); }
  static Reflect::Variant ToJava(const Reflect::Variant& value) { return value; }
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, AndroidJavaObject> &&
             !std::is_same_v<std::remove_cvref_t<T>, AndroidJavaRunnable> &&
             !std::is_same_v<std::remove_cvref_t<T>, Reflect::Variant> && !std::is_pointer_v<std::remove_cvref_t<T>>)
  static Reflect::Variant ToJava(T&& value) {
    return Reflect::Variant(std::forward<T>(value));
  }
  static Reflect::Variant ToJava(const char* text) { return Reflect::Variant(text); }

 protected:
  JavaObject& Target() const;
  Reflect::Variant Invoke(std::string_view method, std::span<const Reflect::Variant> args) const;
  void Store(std::string_view field, Reflect::Variant value) const;
  static Reflect::Ref<JavaObject> Construct(std::string_view className, std::span<const Reflect::Variant> args);

  Reflect::Ref<JavaObject> object_;
};

}  // namespace Engine
