/*
 * Loads a scene with one framework object from JSON text and checks what the base component does
 * with its fields. Values travel from the scene text into the component, and from there into the
 * engine's time scale, its frame rate and the framework's log and JSON helper slots. Helpers are
 * named by type in the scene and looked up in the registry, so registration has to come before the
 * load. Two helper classes stand on the receiving end, and the log one writes into a list shared
 * by the whole program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/frame/Time.h"
#include "framework/core/BaseComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/GameEntry.h"
#include "framework/log/GameFrameworkLog.h"
#include "framework/json/JsonUtility.h"
#include "reflect/Json.h"
#include "reflect/Registry.h"

namespace HelperTest {

// The framework creates the helper itself from its type name, so tests read its output here rather
// than from an instance. Nothing empties the list, so a second test logging through the helper
// would also see the earlier entries.
std::vector<std::string> logged;

class LogHelper : public Framework::ILogHelper {
  REFLECT_CLASS(LogHelper, Framework::ILogHelper)

 public:
  static void Bind(Reflect::ClassBuilder<LogHelper>&) {}
  // Puts the level's integer before the text, so a warning "x" is stored as "2 x" and one
  // comparison covers both level and message.
  void Log(Framework::GameFrameworkLogLevel level, const std::string& message) override {
    logged.push_back(std::to_string(static_cast<int>(level)) + " " + message);
  }
};

class JsonHelper : public Framework::IJsonHelper {
  REFLECT_CLASS(JsonHelper, Framework::IJsonHelper)

 public:
  static void Bind(Reflect::ClassBuilder<JsonHelper>&) {}
  std::string ToJson(const Reflect::Variant& obj) override { return Reflect::Json::Write(obj); }
  Reflect::Variant ToObject(const Reflect::TypeInfo&, std::string_view json) override { return Reflect::Json::Parse(json); }
  // Throwing makes a call that lands on this overload visible, where an empty result could pass
  // unnoticed.
  std::any ToObject(const std::type_info&, std::string_view) override { throw std::logic_error("not supported"); }
};

}  // namespace HelperTest

namespace {

class FrameworkBaseComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<HelperTest::LogHelper>("HelperTest", "LogHelper");
    Reflect::Registry::Register<HelperTest::JsonHelper>("HelperTest", "JsonHelper");
  }

  // The argument is a whole JSON object, spliced in as the value of "fields"; settings left out
  // keep the component's defaults. The result comes from GameEntry, so a non-null pointer also
  // shows that the component registered itself.
  Framework::BaseComponent* LoadBase(const std::string& fields) {
    Engine::SceneManager::LoadSceneFromText(
        R"({"objects": [{"name": "GameFramework", "components": [{"type": "Framework.BaseComponent", "fields": )" +
            fields + "}]}]}",
        "Start.json");
    return Framework::GameEntry::GetComponent<Framework::BaseComponent>();
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace

TEST_F(FrameworkBaseComponent, SceneFieldsReachTheEngineAndTheHelpersAreInstalled) {
  Framework::BaseComponent* base = LoadBase(R"({"m_EditorResourceMode": false, "m_GameSpeed": 0.5,
      "m_FrameRate": 30, "m_LogHelperTypeName": "HelperTest.LogHelper", "m_JsonHelperTypeName": "HelperTest.JsonHelper"})");
  ASSERT_NE(base, nullptr);

  EXPECT_FALSE(base->EditorResourceMode());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
  Framework::GameFrameworkLog::Warning("through the program's helper");
  EXPECT_EQ(HelperTest::logged, std::vector<std::string>{"2 through the program's helper"});
  EXPECT_EQ(Framework::JsonUtility::ToJson(Reflect::Variant(Reflect::VariantList{1, "a"})), R"([1,"a"])");

  // Destroy needs a frame to take effect. After it both helper slots must be empty again, or they
  // would outlive the component that installed them.
  Engine::Object::Destroy(base->gameObject());
  player.RunFrame();
  EXPECT_EQ(Framework::GameFrameworkLog::GetLogHelper(), nullptr);
  EXPECT_EQ(Framework::JsonUtility::GetJsonHelper(), nullptr);
}

// Covers two different failures: the first name is not registered at all, while the second is
// registered but implements ILogHelper instead of IJsonHelper. Either way the slot stays null.
TEST_F(FrameworkBaseComponent, HelperTypeThatIsMissingOrWrongIsAnErrorNamingIt) {
  TestSupport::LogCapture log;
  LoadBase(R"({"m_LogHelperTypeName": "Game.Runtime.NoSuchHelper", "m_JsonHelperTypeName": "HelperTest.LogHelper"})");

  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "Can not find log helper type 'Game.Runtime.NoSuchHelper'."))
      << log.All();
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "Type 'HelperTest.LogHelper' is not a JSON helper")) << log.All();
  EXPECT_EQ(Framework::GameFrameworkLog::GetLogHelper(), nullptr);
  EXPECT_EQ(Framework::JsonUtility::GetJsonHelper(), nullptr);
}

TEST_F(FrameworkBaseComponent, PauseAndResumeKeepTheSpeedBeforeThePause) {
  Framework::BaseComponent* base = LoadBase(R"({"m_GameSpeed": 2})");
  // The scene text gives no frame rate, so 60 is the component's default.
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);

  base->PauseGame();
  EXPECT_TRUE(base->IsGamePaused());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  // Pausing twice must not store the paused speed 0 as the one to return to: the scale goes 2, 0,
  // 0 and then back to 2.
  base->PauseGame();
  base->ResumeGame();
  EXPECT_FLOAT_EQ(base->GameSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 2.0f);
  // A negative speed is clamped, so -3 gives a time scale of 0.
  base->SetGameSpeed(-3);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  base->ResetNormalGameSpeed();
  EXPECT_TRUE(base->IsNormalGameSpeed());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}
