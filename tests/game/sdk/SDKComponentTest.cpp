/*
 * Checks how the SDK component creates a helper from a type name and forwards calls to it.
 * sdkComponentWith builds the component with the name already in place, and activating the object
 * then creates the helper on a child object. Results and errors travel back as std::any values,
 * log lines or exceptions, depending on the method. The same forwards are tried with a working
 * helper, with none, and from a Lua script.
 */
#include "game/sdk/SDKComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "game/GameTypes.h"
#include "game/core/ClientApp.h"
#include "game/sdk/DefaultSDKHelper.h"
#include "lua/LuaEnv.h"
#include "reflect/Variant.h"
#include "support/LogCapture.h"

namespace {

using Game::Runtime::SDKComponent;
using testing::HasSubstr;
using TestSupport::LogCapture;

// An SDK component whose scene names `typeName` as its helper's type.
SDKComponent* sdkComponentWith(const std::string& typeName) {
  // The object stays inactive while the component is added, because the helper is created from the
  // type name on activation. With an active object the component would start before the name is
  // set. The field is written through reflection, the way a scene would fill it.
  auto* object = new Engine::GameObject("GameFramework");
  object->SetActive(false);
  auto* sdk = object->AddComponent<SDKComponent>();
  SDKComponent::StaticType().FindField("m_SDKHelperTypeName")->set(static_cast<Reflect::Object*>(sdk),
                                                                    Reflect::Variant(typeName));
  object->SetActive(true);
  return sdk;
}

// The pointer form of any_cast gives null for another type instead of throwing, so an empty or
// unexpected value turns into a marker text and the comparison fails readably.
std::string textOf(const std::any& value) {
  const auto* v = std::any_cast<Reflect::Variant>(&value);
  return v != nullptr && v->Kind() == Reflect::VariantKind::String ? v->AsString() : "(not a text)";
}

class SDKComponentTest : public testing::Test {
 protected:
  SDKComponentTest() { Game::Runtime::RegisterTypes(); }
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(SDKComponentTest, TheDefaultHelperSitsOnAChildNamedSdkAndInitialisesAtOnce) {
  LogCapture log;
  SDKComponent* sdk = sdkComponentWith("Game.Runtime.DefaultSDKHelper");
  ASSERT_NE(sdk->helper(), nullptr);
  Engine::Transform* child = sdk->transform()->GetChild(0);
  EXPECT_EQ(child->gameObject()->name(), "sdk");
  EXPECT_EQ(sdk->SDKName(), "Default");

  // Both callbacks are counted, so a second call or a call to both would show. Success passes an
  // empty std::any, and it arrives before Initialized returns, without a frame.
  int successes = 0, failures = 0;
  bool successGotNone = false;
  sdk->Initialized([&](const std::any& value) { ++successes, successGotNone = !value.has_value(); },
                   [&](const std::any&) { ++failures; });
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(successGotNone);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(child->gameObject()->name(), "Default") << "initialising names the object after the SDK";

  // The default helper treats its missing features in different ways: Call gives an empty value,
  // GetFreeDiskSpace has its exception turned into a log line and 0, and GetIPv6 lets the
  // exception out to the caller.
  EXPECT_FALSE(sdk->Call("Pay", "{}").has_value());
  EXPECT_EQ(sdk->GetFreeDiskSpace(), 0);
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "SDK GetFreeDiskSpace fail: The method or operation is not implemented"))
      << log.All();
  EXPECT_THROW(sdk->GetIPv6("example.org", "80"), std::logic_error);
  sdk->Exit();
  // An empty result from Call is not an error, so it must not have left a failure line.
  EXPECT_FALSE(log.Has(LogCapture::Kind::Error, "SDK Call fail")) << log.All();
}

TEST_F(SDKComponentTest, EventCallbacksAreKeptByName) {
  SDKComponent* sdk = sdkComponentWith("Game.Runtime.DefaultSDKHelper");
  auto* helper = dynamic_cast<Game::Runtime::DefaultSDKHelper*>(sdk->helper());
  ASSERT_NE(helper, nullptr);
  int first = 0, second = 0;
  // Setting a name twice replaces the callback and still returns true; the counters show that only
  // the second one runs.
  EXPECT_TRUE(sdk->SetCallBack("pay", [&](const std::any&) { ++first; }));
  EXPECT_TRUE(sdk->SetCallBack("pay", [&](const std::any&) { ++second; }));
  helper->GetCallBack("pay")({});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // An unknown name yields an empty function, which the caller has to test before calling.
  // Removing tells by its result whether the name was there.
  EXPECT_FALSE(helper->GetCallBack("login"));
  EXPECT_TRUE(sdk->RemoveCallBack("pay"));
  EXPECT_FALSE(sdk->RemoveCallBack("pay"));
  EXPECT_FALSE(helper->GetCallBack("pay"));
}

// A name that gives no helper must not stop the component from starting: helper() stays null and
// creation is logged. Afterwards Initialized answers through its failure callback, Call and
// GetFreeDiskSpace log and return an empty value or 0, and SDKName, SetCallBack and Exit throw
// std::logic_error.
TEST_F(SDKComponentTest, AHelperTypeThatIsNoHelperLeavesEveryForwardFailing) {
  for (const char* typeName : {"Game.Runtime.NoSuchHelper", "Game.Runtime.CryptUtility",
                               "Game.Runtime.WebRequestEventRegister", ""}) {
    SCOPED_TRACE(typeName);
    LogCapture log;
    SDKComponent* sdk = sdkComponentWith(typeName);
    EXPECT_EQ(sdk->helper(), nullptr);
    EXPECT_TRUE(log.Has(LogCapture::Kind::Error, std::string("Create SDKHelper fail: ") + typeName)) << log.All();

    std::string failure;
    bool succeeded = false;
    // The failure message is a Variant holding text, and the same text must follow the prefix in
    // the log.
    sdk->Initialized([&](const std::any&) { succeeded = true; },
                     [&](const std::any& message) { failure = textOf(message); });
    EXPECT_FALSE(succeeded);
    EXPECT_THAT(failure, HasSubstr("no SDK helper"));
    EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "SDK Initialized fail: " + failure)) << log.All();
    sdk->Initialized(nullptr, nullptr);  // no callbacks: only the line

    EXPECT_FALSE(sdk->Call("Pay", "{}").has_value());
    EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "SDK Call fail: ")) << log.All();
    EXPECT_EQ(sdk->GetFreeDiskSpace(), 0);
    EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "SDK GetFreeDiskSpace fail: ")) << log.All();
    EXPECT_THROW(sdk->SDKName(), std::logic_error);
    EXPECT_THROW(sdk->SetCallBack("pay", nullptr), std::logic_error);
    EXPECT_THROW(sdk->Exit(), std::logic_error);
  }
}

TEST_F(SDKComponentTest, ScriptsReachTheComponentAsClientAppSDK) {
  sdkComponentWith("Game.Runtime.DefaultSDKHelper");
  // The component has to exist before this call, which makes it reachable as ClientApp::SDK.
  Game::Runtime::ClientApp::InitGameComponents();
  ASSERT_NE(Game::Runtime::ClientApp::SDK(), nullptr);
  Lua::LuaEnv lua;
  // The script returns `got` in the same chunk, which works only because Initialized calls back at
  // once. An empty std::any becomes nil in Lua, both as the callback's argument and as the result
  // of Call, and the trailing nil still counts among the five results.
  auto results = lua.DoString(R"(
    local sdk = Game.Runtime.ClientApp.SDK
    local got = 'nothing'
    sdk:Initialized(function(value) got = 'success ' .. tostring(value) end, function(m) got = 'fail ' .. m end)
    sdk:SetCallBack('pay', function() end)
    return sdk.SDKName, got, sdk:GetFreeDiskSpace(), sdk:RemoveCallBack('pay'), sdk:Call('x', '{}')
  )");
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0].AsString(), "Default");
  EXPECT_EQ(results[1].AsString(), "success nil");
  EXPECT_EQ(results[2].AsInt(), 0);
  EXPECT_TRUE(results[3].AsBool());
  EXPECT_TRUE(results[4].IsNil());
}

}  // namespace
