#pragma once
// The simulated Java side of the Android bridge: classes with static fields
// and methods, and objects with fields and methods, all looked up by name.
// When the platform is "Android" it holds the player class
// "com.unity3d.player.UnityPlayer" with its "currentActivity" (see
// AndroidRuntime.cpp); tests and higher layers define more (the SDK's
// activity methods; SdkActivity gives the activity the platform SDK's). Work
// posted to the Android UI thread, and messages sent to engine objects through
// the message bridge, are handled on the main thread at the start of the next
// frame.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/android/JavaObject.h"
#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace Engine {

class AndroidRuntime {
 public:
  // The class of that name (its static fields and methods), made empty on
  // first use. Methods named "<init>" construct objects of the class.
  static JavaObject& DefineClass(std::string_view className);
  // Null for an undefined class. On Android the player class is defined on
  // first use.
  static JavaObject* FindClass(std::string_view className);
  // A new object of a defined class, its "<init>" called with `args`. Throws
  // AndroidJavaException for an undefined class.
  static Reflect::Ref<JavaObject> NewObject(std::string_view className, std::span<const Reflect::Variant> args);

  static void PostToUiThread(std::function<void()> task);
  static void RunUiThreadTasks();

  // The message bridge from the Java side to the engine (also the player
  // class's static method "UnitySendMessage"): `method` of the active object
  // named `objectName` receives `message` at the start of the next frame.
  static void UnitySendMessage(std::string_view objectName, std::string_view method, std::string_view message);
  // Hands the messages sent so far to their objects; the player calls it.
  static void DeliverMessages();

  // The brightness the activity's window applies (-1: the system's).
  static float windowBrightness();
};

}  // namespace Engine
