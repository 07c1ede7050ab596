#pragma once
// A Java class of the simulated runtime, for its static fields and methods.
// Only on Android: elsewhere, and for a class nobody defined, the constructor
// throws AndroidJavaException.
#include <string_view>

#include "engine/android/AndroidJavaObject.h"

namespace Engine {

class AndroidJavaClass : public AndroidJavaObject {
 public:
  explicit AndroidJavaClass(std::string_view className);

  template <class... A>
  Reflect::Variant CallStatic(std::string_view method, A&&... args) const {
    return Call(method, std::forward<A>(args)...);
  }
  Reflect::Variant GetStatic(std::string_view field) const { return Get(field); }
  template <class T>
  void SetStatic(std::string_view field, T&& value) const {
    Set(field, std::forward<T>(value));
  }
};

}  // namespace Engine
