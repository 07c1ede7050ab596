/*
 * Puts a setting component on a game object and checks that it reads its values from a JSON file
 * in the persistent data folder and leaves unsaved changes there when destroyed. The fixture
 * points the persistent data path at a temporary folder, so that must happen before a test adds a
 * component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "framework/setting/SettingComponent.h"

namespace {

class FrameworkSettingComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Engine::Application::SetPersistentDataPath(folder.Path().string());
  }

  Framework::SettingComponent* Add() {
    return (new Engine::GameObject("Setting"))->AddComponent<Framework::SettingComponent>();
  }

  // Declared first because the file path is built from it, and destroyed last, after the player.
  TestSupport::TempFolder folder;
  std::filesystem::path file = folder.Path() / "GameFrameworkSetting.json";
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace

TEST_F(FrameworkSettingComponent, LoadsThePersistentFileWhenItAwakes) {
  // The stream is a temporary, so the text is flushed and the file closed before the component is
  // added.
  std::ofstream(file) << R"({"SkipForceUpdateApp": true, "Volume": 0.25})";

  Framework::SettingComponent* settings = Add();

  EXPECT_TRUE(settings->GetBool("SkipForceUpdateApp"));
  EXPECT_FLOAT_EQ(settings->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(settings->GetString("Missing", "fallback"), "fallback");
}

TEST_F(FrameworkSettingComponent, UnsavedChangesAreSavedWhenTheComponentIsDestroyed) {
  Framework::SettingComponent* settings = Add();
  settings->SetBool("SkipForceUpdateApp", true);
  EXPECT_FALSE(std::filesystem::exists(file));

  Engine::Object::Destroy(settings->gameObject());
  // The destruction gets a frame to take effect; the component added next can then know the value
  // only from the file.
  player.RunFrame();

  EXPECT_TRUE(Add()->GetBool("SkipForceUpdateApp"));
}
