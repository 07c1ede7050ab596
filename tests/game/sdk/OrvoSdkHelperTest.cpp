/*
 * Drives the Android SDK bridge from request to callback with a simulated activity behind it. The
 * fixture sets the platform and the data folder first; Listen then registers callbacks and sends
 * requests, and RunFrame delivers the answers into `got`. Results arrive as JSON text with a
 * request code that selects the callback, so some tests feed such text straight to handleResult.
 * What the activity answers is set through static calls on SdkActivity before the request is made.
 * Tokens must reach the login callback unchanged but appear masked in the log.
 */
#include "game/sdk/OrvoSdkHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/android/SdkActivity.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "lua/LuaEnv.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using OrvoSDK::OrvoSdkHelper;
using testing::ElementsAre;
using testing::HasSubstr;
using TestSupport::LogCapture;

class OrvoSdkHelperTest : public testing::Test {
 protected:
  // Members are built before this body runs, so `folder` already has a path here. The platform is
  // a parameter so that a derived fixture can have it set before a test first asks for the helper.
  explicit OrvoSdkHelperTest(const char* platform = "Android") {
    Game::Runtime::RegisterTypes();
    Engine::Application::SetPlatform(platform);
    Engine::Application::SetPersistentDataPath(folder.Path().string());
  }
  // Every answer the helper handed on, as "kind result data".
  void Listen(OrvoSdkHelper& sdk) {
    // The callbacks capture the fixture and write to `got`, so they may run only while the test
    // object lives. Init and Exit pass just a code; Login passes an account object, which is
    // dereferenced unchecked and therefore must not be null even on failure.
    sdk.Init("2", "app-key", [this](int r) { got.push_back("init " + std::to_string(r)); });
    sdk.Login([this](int r, Reflect::Ref<OrvoSDK::OrvoAccountInfo> a) {
      got.push_back("login " + std::to_string(r) + " " + a->uid + " " + a->token);
    });
    sdk.Execute("GetFreeDiskSpace", [this](int r, std::string data) {
      got.push_back("execute " + std::to_string(r) + " " + data);
    });
    sdk.Exit([this](int r) { got.push_back("exit " + std::to_string(r)); });
  }

  TestSupport::TempFolder folder;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  std::vector<std::string> got;
};

TEST_F(OrvoSdkHelperTest, OneInstanceOnAnObjectThatSurvivesSceneChanges) {
  OrvoSdkHelper* first = OrvoSdkHelper::GetInstance();
  EXPECT_EQ(OrvoSdkHelper::GetInstance(), first);
  EXPECT_EQ(first->gameObject()->name(), "[OrvoSDK]");
  EXPECT_EQ(Engine::GameObject::Find("[OrvoSDK]"), first->gameObject());
  EXPECT_EQ(Engine::GameObject::Find("[OrvoSDK]")->GetComponents<OrvoSdkHelper>().size(), 1u);

  // The checks are repeated after a scene load and a whole frame, so an object removed either at
  // once or during the frame would be noticed.
  Engine::SceneManager::LoadSceneFromText(R"({"name": "Next", "objects": []})", "Assets/Next.unity");
  player.RunFrame();
  EXPECT_EQ(OrvoSdkHelper::GetInstance(), first);
  EXPECT_EQ(Engine::GameObject::Find("[OrvoSDK]"), first->gameObject());
}

TEST_F(OrvoSdkHelperTest, TheActivityAnswersEachRequestOnTheNextFrame) {
  // The token carries the word SECRET so that the loop at the end can search each captured log
  // line for a leak.
  Engine::SdkActivity::SetAccount("u-1", "tok-SECRET-93");
  Engine::SdkActivity::SetFreeSpace(1073741824);
  OrvoSdkHelper* sdk = OrvoSdkHelper::GetInstance();
  LogCapture log;
  Listen(*sdk);
  // Nothing is answered from inside the request itself; callers may rely on their callback running
  // later, in RunFrame.
  EXPECT_TRUE(got.empty());
  player.RunFrame();
  EXPECT_THAT(got, ElementsAre("init 0", "login 0 u-1 tok-SECRET-93", "execute 0 1073741824", "exit 0"));
  EXPECT_THAT(Engine::SdkActivity::calls(), ElementsAre("Init 2 app-key", "Login", "Execute GetFreeDiskSpace", "Exit"));
  EXPECT_TRUE(log.Has(LogCapture::Kind::Log, "message.requestCode: Login")) << log.All();
  // The raw answer is logged under the Error kind even when its ResultCode is 0. Code 5 belongs to
  // Execute and code 1 to Login.
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "handleResult: {\"requestCode\":5,\"ResultCode\":0,\"data\":\"1073741824\"}"))
      << log.All();
  // The account is JSON inside a JSON string, so its quotes are escaped and the mask has to
  // recognise the key in that form too.
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, R"(handleResult: {"requestCode":1,"ResultCode":0,"data":"{\"uid\":\"u-1\",\"token\":\"******\"}"})"))
      << log.All();
  for (const auto& [kind, text] : log.Entries()) EXPECT_THAT(text, testing::Not(HasSubstr("SECRET"))) << text;
}

TEST_F(OrvoSdkHelperTest, AFailingLoginAnswersItsCodeWithAnEmptyAccount) {
  Engine::SdkActivity::SetFailure("Login", 7);
  Listen(*OrvoSdkHelper::GetInstance());
  player.RunFrame();
  // The two spaces after 7 are the separators around an empty uid and an empty token. The other
  // three requests still succeed, so a failure stays with the request it was set for.
  EXPECT_THAT(got, ElementsAre("init 0", "login 7  ", testing::StartsWith("execute 0 "), "exit 0"));
  // Code 0 is put back so that the failure does not outlive this test.
  Engine::SdkActivity::SetFailure("Login", 0);
}

TEST_F(OrvoSdkHelperTest, FreeSpaceIsThePersistentFoldersWithoutAFigure) {
  Engine::SdkActivity::SetFreeSpace(std::nullopt);
  std::string data;
  // The callback writes to a local by reference, so the frame that delivers the answer has to run
  // before the test returns.
  OrvoSdkHelper::GetInstance()->Execute("GetFreeDiskSpace", [&](int, std::string d) { data = std::move(d); });
  player.RunFrame();
  const auto free = static_cast<double>(std::filesystem::space(folder.Path()).available);
  ASSERT_FALSE(data.empty());
  // Other writers on the disk move the figure a little between the two readings.
  EXPECT_NEAR(std::stod(data), free, free * 0.05 + 1e8);
}

TEST_F(OrvoSdkHelperTest, AnswersReachTheLatestCallbackOfTheirKindOnly) {
  OrvoSdkHelper* sdk = OrvoSdkHelper::GetInstance();
  LogCapture log;
  // Callbacks are kept one per kind of request, not one per request. Both commands are answered,
  // and both answers go to the second callback because it replaced the first before the frame ran.
  sdk->Execute("first", [&](int, std::string) { got.push_back("first"); });
  sdk->Execute("second", [&](int r, std::string d) { got.push_back("second " + std::to_string(r) + " " + d); });
  player.RunFrame();
  const std::string unknown = std::to_string(Engine::SdkActivity::kUnknownCommand);
  EXPECT_THAT(got, ElementsAre("second " + unknown + " ", "second " + unknown + " "));

  got.clear();
  // A full round registers a callback for each of the four kinds; its own answers are then
  // cleared, so each case below sees only what handleResult causes.
  Listen(*sdk);
  player.RunFrame();
  got.clear();
  // `calls` is what must reach the callbacks and `line` what must be logged. A code without a
  // callback is only logged, by name for 3 and by number for 9. Missing data is accepted for Init,
  // and empty data gives Login an empty account, but data that is no JSON stops the login
  // callback.
  struct Case {
    const char* answer;
    std::vector<std::string> calls;
    const char* line;
  } cases[] = {
      {R"({"requestCode":5,"ResultCode":0,"data":"1073741824"})", {"execute 0 1073741824"}, "message.requestCode: Execute"},
      {R"({"requestCode":3,"ResultCode":0,"data":""})", {}, "message.requestCode: TrackingData"},
      {R"({"requestCode":9,"ResultCode":0,"data":""})", {}, "message.requestCode: 9"},
      {R"({"requestCode":0,"ResultCode":3})", {"init 3"}, "message.requestCode: Init"},
      {R"({"requestCode":1,"ResultCode":0,"data":"not json"})", {}, "Json转换错误: "},
      {R"({"requestCode":1,"ResultCode":0,"data":""})", {"login 0  "}, "message.requestCode: Login"},
      {"{not json", {}, "Json转换错误: "},
      {R"({"requestCode":"five"})", {}, "Json转换错误: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    got.clear();
    // Called directly, handleResult runs the callback before it returns, so no frame is needed.
    sdk->handleResult(c.answer);
    EXPECT_EQ(got, c.calls);
    EXPECT_TRUE(log.Has(LogCapture::Kind::Error, std::string("handleResult: ") + c.answer)) << log.All();
    // Parse errors begin with "Json" and are logged as Error, the request names as Log; the first
    // letter tells the two apart.
    EXPECT_TRUE(log.Has(c.line[0] == 'J' ? LogCapture::Kind::Error : LogCapture::Kind::Log, c.line)) << log.All();
  }
}

TEST_F(OrvoSdkHelperTest, ScriptsCallTheBridge) {
  Engine::SdkActivity::SetFreeSpace(4096);
  Lua::LuaEnv lua;
  lua.DoString(R"(
    got = 'none'
    OrvoSDK.OrvoSdkHelper.GetInstance():Execute('GetFreeDiskSpace', function(code, data) got = code .. ' ' .. data end)
  )");
  player.RunFrame();
  EXPECT_EQ(lua.DoString("return got")[0].AsString(), "0 4096");
}

// The mask works on text, so spacing and broken JSON come through as they were. In "a\"b\\" the
// escaped quote does not end the value, while the quote after the double backslash does. A number
// is masked without gaining quotes, an unclosed value is masked to the end of the text, and longer
// keys such as "mytoken" are left alone.
TEST(OrvoSdkHelperMask, EveryTokenValueIsMaskedAtAnyDepthOfQuoting) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {R"({"uid":"u","token":"abc"})", R"({"uid":"u","token":"******"})"},
      {R"({"data":"{\"uid\":\"u\",\"token\":\"abc\"}"})", R"({"data":"{\"uid\":\"u\",\"token\":\"******\"}"})"},
      {R"({"token" : "a\"b\\", "x":1})", R"({"token" : "******", "x":1})"},
      {R"({"data":"{\"token\":\"a\\\"b\"}"})", R"({"data":"{\"token\":\"******\"}"})"},
      {R"({"token":12345,"y":2})", R"({"token":******,"y":2})"},
      {R"({"mytoken":"keep","tokens":"keep","token":"x"})", R"({"mytoken":"keep","tokens":"keep","token":"******"})"},
      {R"({"token":"never closed)", R"({"token":"******)"},
      {R"(token: not json)", R"(token: not json)"},
      {R"({"token")", R"({"token")"},
  };
  for (const Case& c : cases) EXPECT_EQ(OrvoSdkHelper::MaskToken(c.text), c.masked) << c.text;
}

class OrvoSdkHelperOffAndroidTest : public OrvoSdkHelperTest {
 protected:
  OrvoSdkHelperOffAndroidTest() : OrvoSdkHelperTest("LinuxPlayer") {}
};

// Away from Android the answers still wait for the next frame, so callers see the same order of
// events. Init reports success, the other three report kNoActivity with empty data, and no request
// reaches the activity.
TEST_F(OrvoSdkHelperOffAndroidTest, InitAnswersSuccessOnTheNextFrameAndTheRestAnswersNoActivity) {
  LogCapture log;
  Listen(*OrvoSdkHelper::GetInstance());
  EXPECT_TRUE(got.empty());
  player.RunFrame();
  const std::string no = std::to_string(OrvoSdkHelper::kNoActivity);
  EXPECT_THAT(got, ElementsAre("init 0", "login " + no + "  ", "execute " + no + " ", "exit " + no));
  EXPECT_TRUE(log.Has(LogCapture::Kind::Warning, "OrvoSDK: no Android activity on LinuxPlayer; Login answers -1"))
      << log.All();
  EXPECT_TRUE(Engine::SdkActivity::calls().empty());
}

}  // namespace
