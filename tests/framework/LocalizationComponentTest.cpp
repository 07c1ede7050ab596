/*
 * Loads a scene whose localization component may name its helper class, and checks which helper
 * ends up installed and how parsing then behaves. The name is looked up among the registered
 * types, so the fixture registers the test helper before a scene is loaded. The scene is built
 * from text, with each test supplying just the component's fields.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "support/LogCapture.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "reflect/Registry.h"

namespace LocTest {

// A program helper named by the scene: "key|text" entries separated by ";".
class PipeHelper : public Framework::DefaultLocalizationHelper {
  REFLECT_CLASS(PipeHelper, Framework::DefaultLocalizationHelper)

 public:
  static void Bind(Reflect::ClassBuilder<PipeHelper>&) {}
  // Walks the entries from left to right: in "1000|A;1011|B" the first ends at 6 and the next
  // starts at 7. An entry without "|" ends the parse with false, but the entries before it have
  // already been added. A single ";" at the very end is accepted, because start then equals the
  // size.
  bool ParseData(std::string_view text, const std::any&) override {
    for (std::size_t start = 0; start < text.size();) {
      // After the last ";" find gives npos, which min turns into the text's size so that the final
      // entry is read too.
      std::size_t end = std::min(text.find(';', start), text.size());
      std::string_view entry = text.substr(start, end - start);
      std::size_t bar = entry.find('|');
      if (bar == std::string_view::npos) return false;
      AddRawString(std::string(entry.substr(0, bar)), std::string(entry.substr(bar + 1)));
      start = end + 1;
    }
    return true;
  }
};

}  // namespace LocTest

namespace {

class FrameworkLocalizationComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<LocTest::PipeHelper>("LocTest", "PipeHelper");
  }

  // The fields are pasted into the scene unquoted, so they must be a complete JSON object; "{}"
  // leaves the component with its defaults.
  Framework::LocalizationComponent* Load(const std::string& fields) {
    Engine::SceneManager::LoadSceneFromText(
        R"({"objects": [{"name": "GameFramework", "components": [{"type": "Framework.LocalizationComponent", "fields": )" +
            fields + "}]}]}",
        "Start.json");
    return Framework::GameEntry::GetComponent<Framework::LocalizationComponent>();
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace

TEST_F(FrameworkLocalizationComponent, SceneNamesTheProgramHelper) {
  Framework::LocalizationComponent* localization = Load(R"({"m_LocalizationHelperTypeName": "LocTest.PipeHelper"})");

  EXPECT_NE(dynamic_cast<LocTest::PipeHelper*>(localization->GetLocalizationHelper()), nullptr);
  EXPECT_TRUE(localization->ParseData("1000|无网络;1011|Retry {0}?"));
  EXPECT_EQ(localization->GetString("1011", "now"), "Retry now?");
  EXPECT_EQ(localization->RawStringCount(), 2u);
}

TEST_F(FrameworkLocalizationComponent, WithoutAFieldTheDefaultHelperReadsJson) {
  Framework::LocalizationComponent* localization = Load("{}");

  EXPECT_TRUE(localization->ParseData(R"({"1000": "No connection"})"));
  EXPECT_EQ(localization->GetString("1000"), "No connection");
}

TEST_F(FrameworkLocalizationComponent, UnknownHelperTypeIsAnErrorAndParsingThenFails) {
  // Must exist before Load, since the error is logged while the scene is being loaded and the
  // capture sees only what arrives during its lifetime.
  TestSupport::LogCapture log;
  Framework::LocalizationComponent* localization = Load(R"({"m_LocalizationHelperTypeName": "LocTest.Nope"})");

  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "Can not find localization helper type 'LocTest.Nope'.")) << log.All();
  EXPECT_EQ(localization->GetLocalizationHelper(), nullptr);
  EXPECT_THROW(localization->ParseData("{}"), std::runtime_error);
}
