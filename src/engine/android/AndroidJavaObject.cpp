/*
 * Forwards by-name calls, field reads and field writes to the JavaObject held in object_. Each of
 * them goes through Target, which turns a null reference into an exception. Construct needs no
 * target and asks AndroidRuntime for a new object instead.
 */
#include "engine/android/AndroidJavaObject.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/android/AndroidRuntime.h"

namespace Engine {

AndroidJavaObject::AndroidJavaObject(const Reflect::Variant& value) {
  // Nil leaves object_ null without complaint; the exception comes later, when Target is first
  // needed.
  if (value.IsNil()) return;
  auto* object = dynamic_cast<JavaObject*>(value.AsObject());
  if (object == nullptr) throw AndroidJavaException("a Java object expected, got " + value.KindName());
  object_ = Reflect::Ref<JavaObject>(object);
}

const std::string& AndroidJavaObject::className() const { return Target().className(); }

JavaObject& AndroidJavaObject::Target() const {
  if (!object_) throw AndroidJavaException("java.lang.NullPointerException: the Java object is null");
  return *object_;
}

Reflect::Variant AndroidJavaObject::Invoke(std::string_view method, std::span<const Reflect::Variant> args) const {
  return Target().Call(method, args);
}

Reflect::Variant AndroidJavaObject::Get(std::string_view field) const { return Target().GetField(field); }

void AndroidJavaObject::Store(std::string_view field, Reflect::Variant value) const {
  // The name is copied into a string because the field map owns its keys.
  Target().SetField(std::string(field), std::move(value));
}

Reflect::Ref<JavaObject> AndroidJavaObject::Construct(std::string_view className, std::span<const Reflect::Variant> args) {
  return AndroidRuntime::NewObject(className, args);
}

}  // namespace Engine
