/*
 * Calls the Android activity through AndroidJavaObject and checks the JSON answers that come back
 * to a named game object. Each test builds SdkAnswers, which sets the platform, places the
 * receiver and fetches the activity. A Call only leaves an answer pending; Player::RunFrame
 * delivers it, so every check on an answer stands after a frame. Answers() then turns the JSON
 * into short strings to compare.
 */
#include "engine/android/SdkActivity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaException.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/player/Player.h"
#include "reflect/Json.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The object the SDK answers, keeping every answer it receives.
class SdkAnswers {
 public:
  SdkAnswers() {
    Probe::Register();
    Engine::Application::SetPlatform("Android");
    Engine::Application::SetPersistentDataPath(folder.Path().string());
    auto* receiver = (new Engine::GameObject("[OrvoSDK]"))->AddComponent<Probe>();
    // The handler holds `this` and appends to `texts`, so the SdkAnswers must stay in place while
    // frames can still deliver.
    receiver->AddMessageHandler("handleResult",
                                [this](const Reflect::Variant& text) { texts.push_back(text.AsString()); });
    activity = Engine::AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic("currentActivity");
  }
  // The answers so far as (requestCode, ResultCode, data).
  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    // A request 1 with code 7 and no data becomes "1 7 ", with the space at its end kept; the
    // expected strings below rely on it.
    for (const std::string& t : texts) {
      Reflect::Variant v = Reflect::Json::Parse(t);
      out.push_back(std::to_string(v.Get("requestCode").AsInt()) + " " + std::to_string(v.Get("ResultCode").AsInt()) +
                    " " + v.Get("data").AsString());
    }
    return out;
  }

  // Declared before the player, so it is built first and removed only after the player is gone.
  TestSupport::TempFolder folder;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::AndroidJavaObject activity;
  std::vector<std::string> texts;
};

TEST(EngineSdkActivity, AnswersEachRequestOneFrameLaterThroughTheMessageBridge) {
  SdkAnswers sdk;
  Engine::SdkActivity::SetAccount("u7", "t0k3n");
  sdk.activity.Call("Init", "2", "app-key");
  sdk.activity.Call("Login");
  sdk.activity.Call("SetUserData", "{}");
  // This call and TrackingData get no answer: nine calls are made and seven answers come.
  sdk.activity.Call("SetUserProperty", "level", "3");
  sdk.activity.Call("TrackingData", "opened");
  sdk.activity.Call("Execute", "GetFreeDiskSpace");
  sdk.activity.Call("Execute", "Unheard");
  sdk.activity.Call("Logout");
  sdk.activity.Call("Exit");
  EXPECT_TRUE(sdk.texts.empty()) << "nothing is answered inside the call";
  sdk.player.RunFrame();

  // If the query fails, `available` is the largest unsigned value, which becomes -1 once signed,
  // and the upper check below fails.
  std::error_code ec;
  const auto free = std::filesystem::space(sdk.folder.Path(), ec).available;
  auto answers = sdk.Answers();
  // Must stop the test on a mismatch, as the lines below index up to 6.
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[0], "0 0 ");
  EXPECT_EQ(answers[1], R"(1 0 {"uid":"u7","token":"t0k3n"})");
  EXPECT_EQ(answers[2], "3 0 ");
  // The free space moves with other writers on this disk: it has the size of the folder's free space.
  std::int64_t reported = std::stoll(answers[3].substr(4));
  EXPECT_GT(reported, 0);
  EXPECT_LE(reported, static_cast<std::int64_t>(free) * 2);
  EXPECT_EQ(answers[4], "5 " + std::to_string(Engine::SdkActivity::kUnknownCommand) + " ");
  EXPECT_EQ(answers[5], "6 0 ");
  EXPECT_EQ(answers[6], "4 0 ");
  // The record holds the unanswered calls too, each as the method name and its arguments joined by
  // spaces.
  EXPECT_THAT(Engine::SdkActivity::calls(),
              ElementsAre("Init 2 app-key", "Login", "SetUserData {}", "SetUserProperty level 3", "TrackingData opened",
                          "Execute GetFreeDiskSpace", "Execute Unheard", "Logout", "Exit"));
}

TEST(EngineSdkActivity, ReportsTheFreeSpaceItIsGivenAndFailsAsItIsTold) {
  SdkAnswers sdk;
  Engine::SdkActivity::SetFreeSpace(1073741824);
  // The failure is tied to the method name: Init in the same frame still succeeds. Setting the
  // code to 0 makes Login succeed again.
  Engine::SdkActivity::SetFailure("Login", 7);
  sdk.activity.Call("Execute", "GetFreeDiskSpace");
  sdk.activity.Call("Login");
  sdk.activity.Call("Init", "2", "k");
  sdk.player.RunFrame();
  Engine::SdkActivity::SetFailure("Login", 0);
  sdk.activity.Call("Login");
  sdk.player.RunFrame();
  auto answers = sdk.Answers();
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], "5 0 1073741824");
  EXPECT_EQ(answers[1], "1 7 ");
  EXPECT_EQ(answers[2], "0 0 ");
  // No account is set in this test, so only the head of the data is compared.
  EXPECT_THAT(answers[3], ::testing::StartsWith("1 0 {\"uid\":"));

  // A missing argument or one of the wrong type throws from Call itself, without waiting for a
  // frame.
  EXPECT_THROW(sdk.activity.Call("Init", "2"), Engine::AndroidJavaException);
  EXPECT_THROW(sdk.activity.Call("Execute", 5), Engine::AndroidJavaException);
}

TEST(EngineSdkActivity, AMessageForAMissingObjectIsAWarning) {
  SdkAnswers sdk;
  TestSupport::LogCapture log;
  Engine::AndroidRuntime::UnitySendMessage("[Nobody]", "handleResult", "x");
  Engine::AndroidJavaClass("com.unity3d.player.UnityPlayer").CallStatic("UnitySendMessage", "[OrvoSDK]", "handleResult", "hello");
  sdk.player.RunFrame();
  // Read from `texts` directly, since "hello" is not JSON and Answers() parses every entry.
  EXPECT_THAT(sdk.texts, ElementsAre("hello"));
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "UnitySendMessage: object [Nobody] not found")) << log.All();
  EXPECT_THROW(Engine::AndroidJavaClass("com.unity3d.player.UnityPlayer").CallStatic("UnitySendMessage", "a", "b"),
               Engine::AndroidJavaException);
}

}  // namespace
}  // namespace EngineTest
