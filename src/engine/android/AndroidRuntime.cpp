/*
 * Keeps a registry of Java classes by name and two queues that carry work back to the engine. The
 * player class is built on its first lookup, together with its activity and window, and then stays
 * in the registry. Java-side calls only append to the queues; RunUiThreadTasks and DeliverMessages
 * later empty them, so a caller never sees the effect of its post or message before returning. All
 * of this lives in one Runtime shared by the static methods, which takes no locks.
 */
#include "engine/android/AndroidRuntime.h"

#include <map>
#include <vector>

#include "engine/android/AndroidJavaException.h"
#include "engine/android/SdkActivity.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "reflect/Callable.h"

namespace Engine {
namespace {

constexpr std::string_view kPlayerClass = "com.unity3d.player.UnityPlayer";

struct Message {
  std::string objectName, method, text;
};

struct Runtime {
  std::map<std::string, Reflect::Ref<JavaObject>, std::less<>> classes;
  std::vector<std::function<void()>> uiTasks;
  std::vector<Message> messages;
  Reflect::Ref<JavaObject> window;
  // Stays -1 until a setAttributes call succeeds, matching the initial screenBrightness of the
  // layout parameters.
  float appliedBrightness = -1;
};

Runtime& runtime() {
  // Allocated once and never deleted, so it stays usable while other static objects are destroyed
  // at exit.
  static auto* r = new Runtime();
  return *r;
}

JavaObject* asJava(const Reflect::Variant& v, const char* what) {
  auto* object = dynamic_cast<JavaObject*>(v.AsObject());
  if (object == nullptr) throw AndroidJavaException(std::string(what) + ": a Java object expected, got " + v.KindName());
  return object;
}

// The activity with its window: "getWindow" gives the window, whose
// "getAttributes" is its live layout parameters; a change of those shows only
// once "setAttributes" applies it.
Reflect::Ref<JavaObject> makeActivity() {
  Runtime& r = runtime();
  // Both window methods capture this one object. If a script sets screenBrightness to 0.5 on what
  // getAttributes returned, the field reads 0.5 at once, but windowBrightness stays -1 until
  // setAttributes runs.
  auto params = Reflect::MakeRef<JavaObject>("android.view.WindowManager$LayoutParams");
  params->SetField("screenBrightness", -1.0f);
  r.window = Reflect::MakeRef<JavaObject>("android.view.Window");
  r.window->DefineMethod("getAttributes", [params](JavaObject&, std::span<const Reflect::Variant>) {
    return Reflect::Variant::FromObject(params.Get());
  });
  r.window->DefineMethod("setAttributes", [params](JavaObject&, std::span<const Reflect::Variant> args) {
    if (args.size() != 1) throw AndroidJavaException("setAttributes takes the layout parameters");
    JavaObject* given = asJava(args[0], "setAttributes");
    // Read before anything is written, so a missing field throws and leaves the applied brightness
    // as it was. The given object may be params itself or another one; only its screenBrightness
    // is taken over.
    float brightness = static_cast<float>(given->GetField("screenBrightness").AsFloat());
    params->SetField("screenBrightness", brightness);
    runtime().appliedBrightness = brightness;
    return Reflect::Variant();
  });
  auto activity = Reflect::MakeRef<JavaObject>("com.unity3d.player.UnityPlayerActivity");
  Reflect::Ref<JavaObject> window = r.window;
  activity->DefineMethod("getWindow", [window](JavaObject&, std::span<const Reflect::Variant>) {
    return Reflect::Variant::FromObject(window.Get());
  });
  activity->DefineMethod("runOnUiThread", [](JavaObject&, std::span<const Reflect::Variant> args) {
    if (args.size() != 1 || args[0].Kind() != Reflect::VariantKind::Function)
      throw AndroidJavaException("runOnUiThread takes a runnable");
    // The shared pointer is captured by the task, which keeps the callable alive after this call's
    // arguments are gone.
    std::shared_ptr<Reflect::Callable> runnable = args[0].AsFunction();
    AndroidRuntime::PostToUiThread([runnable] { runnable->Call({}); });
    return Reflect::Variant();
  });
  SdkActivity::Install(*activity);
  return activity;
}

// Expects i to be below args.size(); the caller checks for exactly three arguments first. The
// error counts from one, so index 0 is reported as argument 1.
std::string textArgument(std::span<const Reflect::Variant> args, std::size_t i) {
  if (args[i].Kind() != Reflect::VariantKind::String)
    throw AndroidJavaException("UnitySendMessage takes three texts, argument " + std::to_string(i + 1) + " is " +
                               args[i].KindName());
  return args[i].AsString();
}

}  // namespace

JavaObject& AndroidRuntime::DefineClass(std::string_view className) {
  // Goes through FindClass so that, on Android, defining methods on the player class extends the
  // ready-made one with its currentActivity rather than an empty class.
  if (JavaObject* existing = FindClass(className)) return *existing;
  auto made = Reflect::MakeRef<JavaObject>(std::string(className));
  JavaObject& ref = *made;
  runtime().classes.emplace(std::string(className), std::move(made));
  return ref;
}

JavaObject* AndroidRuntime::FindClass(std::string_view className) {
  Runtime& r = runtime();
  if (auto it = r.classes.find(className); it != r.classes.end()) return it->second.Get();
  // Only the player class is made on demand, and only on Android. Nothing is stored on failure, so
  // a lookup that fails here can succeed later if the platform becomes Android.
  if (className != kPlayerClass || Application::platform() != "Android") return nullptr;
  auto player = Reflect::MakeRef<JavaObject>(std::string(kPlayerClass));
  player->SetField("currentActivity", Reflect::Variant::FromObject(makeActivity().Get()));
  player->DefineMethod("UnitySendMessage", [](JavaObject&, std::span<const Reflect::Variant> args) {
    if (args.size() != 3) throw AndroidJavaException("UnitySendMessage takes an object name, a method and a message");
    AndroidRuntime::UnitySendMessage(textArgument(args, 0), textArgument(args, 1), textArgument(args, 2));
    return Reflect::Variant();
  });
  // Taken before the move, which leaves player empty. The pointer stays valid because the registry
  // now holds the reference.
  JavaObject* found = player.Get();
  r.classes.emplace(std::string(kPlayerClass), std::move(player));
  return found;
}

Reflect::Ref<JavaObject> AndroidRuntime::NewObject(std::string_view className, std::span<const Reflect::Variant> args) {
  JavaObject* type = FindClass(className);
  if (type == nullptr) throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
  auto object = Reflect::MakeRef<JavaObject>(std::string(className));
  if (type->HasMethod("<init>")) {
    // The constructor is a method of the class object, so its self is the class and the new
    // instance comes first in the arguments: NewObject with (a, b) calls "<init>" with (object, a,
    // b). Its result is ignored.
    std::vector<Reflect::Variant> withSelf{Reflect::Variant::FromObject(object.Get())};
    withSelf.insert(withSelf.end(), args.begin(), args.end());
    type->Call("<init>", withSelf);
  } else if (!args.empty()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(className) + " has no constructor taking " +
                               std::to_string(args.size()) + " arguments");
  }
  return object;
}

void AndroidRuntime::PostToUiThread(std::function<void()> task) { runtime().uiTasks.push_back(std::move(task)); }

void AndroidRuntime::RunUiThreadTasks() {
  // The queue is taken out before running it, so a task that posts another does not change the
  // vector being walked; the new task waits for the next call. The clear puts the moved-from
  // vector into a known empty state.
  auto tasks = std::move(runtime().uiTasks);
  runtime().uiTasks.clear();
  for (auto& task : tasks) Guard(task);
}

void AndroidRuntime::UnitySendMessage(std::string_view objectName, std::string_view method, std::string_view message) {
  runtime().messages.push_back({std::string(objectName), std::string(method), std::string(message)});
}

void AndroidRuntime::DeliverMessages() {
  // Swapped out like the UI tasks: a message sent by a receiver while this loop runs is delivered
  // by the next call. Messages go out in the order they were sent.
  auto messages = std::move(runtime().messages);
  runtime().messages.clear();
  for (const Message& m : messages) {
    // Looked up at delivery rather than at sending, so the object may be created in between. A
    // message without a target is logged and dropped, not kept for a retry.
    GameObject* target = GameObject::Find(m.objectName);
    if (target == nullptr) {
      Debug::LogWarning("UnitySendMessage: object " + m.objectName + " not found for " + m.method);
      continue;
    }
    target->SendMessage(m.method, Reflect::Variant(m.text));
  }
}

float AndroidRuntime::windowBrightness() { return runtime().appliedBrightness; }

}  // namespace Engine
