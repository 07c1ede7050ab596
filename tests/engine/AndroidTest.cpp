/*
 * Exercises the Android bridge: a class handle can be made only while the platform is set to
 * Android, methods and fields are looked up by name, and work posted to the UI thread waits for
 * the player to run a frame. The tests start from the player class, take its currentActivity
 * static and go on through the objects that calls on it return. The platform has to be set before
 * a class handle is made, since the constructor depends on it.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaException.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/device/Application.h"
#include "engine/player/Player.h"

namespace EngineTest {
namespace {

using ::testing::HasSubstr;

constexpr const char* kPlayerClass = "com.unity3d.player.UnityPlayer";

TEST(EngineAndroid, ThePlayerClassExistsOnlyOnAndroid) {
  Engine::Application::SetPlatform("WindowsPlayer");
  try {
    Engine::AndroidJavaClass player(kPlayerClass);
    // Reached only when the constructor did not throw. The try block stands in place of
    // EXPECT_THROW because the message text is checked as well.
    ADD_FAILURE() << "no error off Android";
  } catch (const Engine::AndroidJavaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("only on Android"));
  }
  Engine::Application::SetPlatform("Android");
  EXPECT_NO_THROW(Engine::AndroidJavaClass player(kPlayerClass));
  // Being on Android is not enough: a class name that was never defined throws the same exception
  // type.
  EXPECT_THROW(Engine::AndroidJavaClass("com.example.Missing"), Engine::AndroidJavaException);
}

TEST(EngineAndroid, BrightnessSetOnTheUiThreadAppliesAtTheNextFrame) {
  Engine::Application::SetPlatform("Android");
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  Engine::AndroidJavaClass unityPlayer(kPlayerClass);
  Engine::AndroidJavaObject activity = unityPlayer.GetStatic("currentActivity");
  float firstRead = 0;
  // The runnable outlives this statement, so it holds the activity by value. It holds firstRead by
  // reference, which is why that variable must live until the frame has run.
  activity.Call("runOnUiThread", Engine::AndroidJavaRunnable([activity, &firstRead] {
                  Engine::AndroidJavaObject window = activity.CallObject("getWindow");
                  Engine::AndroidJavaObject attributes = window.CallObject("getAttributes");
                  firstRead = static_cast<float>(attributes.Get("screenBrightness").AsFloat());
                  // Changes the attributes object alone. The window takes the value over when
                  // setAttributes is called.
                  attributes.Set("screenBrightness", 0.4f);
                  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), -1.0f);  // not applied yet
                  window.Call("setAttributes", attributes);
                }));
  EXPECT_FLOAT_EQ(firstRead, 0.0f);  // posted, not run
  player.RunFrame();
  EXPECT_FLOAT_EQ(firstRead, -1.0f);
  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), 0.4f);
  // Fetched again through a new chain of calls, so the 0.4 comes from the window and not from the
  // object that the runnable edited.
  auto attributes = activity.CallObject("getWindow").CallObject("getAttributes");
  EXPECT_FLOAT_EQ(static_cast<float>(attributes.Get("screenBrightness").AsFloat()), 0.4f);
  EXPECT_THROW(activity.Call("runOnUiThread", 3), Engine::AndroidJavaException);
}

TEST(EngineAndroid, LaterCodeAddsMethodsAndClassesByName) {
  Engine::Application::SetPlatform("Android");
  Engine::AndroidJavaObject activity = Engine::AndroidJavaClass(kPlayerClass).GetStatic("currentActivity");
  std::string loggedIn;
  // The method is added to the object behind the handle, and the call below finds it by name.
  // Arguments keep their positions: "player" is args[0] and 7 is args[1].
  activity.Get()->DefineMethod("Login", [&](Engine::JavaObject&, std::span<const Reflect::Variant> args) {
    loggedIn = args[0].AsString() + "#" + std::to_string(args[1].AsInt());
    return Reflect::Variant(true);
  });
  EXPECT_TRUE(activity.Call("Login", "player", 7).AsBool());
  EXPECT_EQ(loggedIn, "player#7");

  Engine::AndroidRuntime::DefineClass("com.example.Sdk")
      .SetField("VERSION", "2.1")
      .DefineMethod("<init>", [](Engine::JavaObject&, std::span<const Reflect::Variant> args) {
        // For <init>, args[0] is the object being built and the constructor's own arguments
        // follow, so "abc" arrives as args[1].
        dynamic_cast<Engine::JavaObject*>(args[0].AsObject())->SetField("key", args[1]);
        return Reflect::Variant();
      });
  Engine::AndroidJavaClass sdk("com.example.Sdk");
  EXPECT_EQ(sdk.GetStatic("VERSION").AsString(), "2.1");
  auto made = Engine::AndroidJavaObject::New("com.example.Sdk", "abc");
  EXPECT_EQ(made.Get("key").AsString(), "abc");
  EXPECT_EQ(made.className(), "com.example.Sdk");
  try {
    activity.Call("OpenStore");
    ADD_FAILURE() << "no error for a missing method";
  } catch (const Engine::AndroidJavaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("no method 'OpenStore'"));
  }
  EXPECT_THROW(activity.Get("noSuchField"), Engine::AndroidJavaException);
  // A handle made without an object throws on a call.
  EXPECT_THROW(Engine::AndroidJavaObject().Call("x"), Engine::AndroidJavaException);
}

}  // namespace
}  // namespace EngineTest
