/*
 * Resolves a class name to its shared JavaObject, so statics set through one wrapper are seen by
 * every other wrapper of that class.
 */
#include "engine/android/AndroidJavaClass.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/device/Application.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(std::string_view className) {
  // Checked before the lookup because FindClass also returns classes made with DefineClass,
  // whatever the platform.
  if (Application::platform() != "Android")
    throw AndroidJavaException("AndroidJavaClass " + std::string(className) + ": Java classes exist only on Android (platform is " +
                               Application::platform() + ")");
  JavaObject* type = AndroidRuntime::FindClass(className);
  if (type == nullptr) throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
  object_ = Reflect::Ref<JavaObject>(type);
}

}  // namespace Engine
