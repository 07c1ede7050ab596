/*
 * Covers the device-facing state of the engine: application focus, pause, URLs and folders, then
 * screen, system information and layer names. The setters stand in for events of the platform, and
 * the tests read the result back through the getters or through the journal that Probe components
 * and handlers write to. The journal is shared, so it has to be cleared after the objects are set
 * up and before the events under test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "Probe.h"
#include "support/TempFolder.h"
#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

TEST(EngineApplication, FocusAndPauseChangesReachActiveBehavioursThenHandlers) {
  Probe::Register();
  auto* active = new Engine::GameObject("active");
  active->AddComponent<Probe>()->label = "on";
  auto* inactive = new Engine::GameObject("inactive");
  inactive->AddComponent<Probe>()->label = "off";
  // Deactivated before the events are sent, so no "off" entry may appear in the journal.
  inactive->SetActive(false);
  Engine::Application::AddFocusHandler([](bool f) { Probe::journal().push_back(f ? "handler focus" : "handler blur"); });
  int pauseId = Engine::Application::AddPauseHandler([](bool p) { Probe::journal().push_back(p ? "handler pause" : "handler resume"); });
  // Drops whatever the set-up wrote, since ElementsAre below compares the whole journal.
  Probe::journal().clear();

  Engine::Application::SetFocus(false);
  Engine::Application::SetFocus(false);  // no change, nothing delivered
  Engine::Application::SetPause(true);
  // Removed between pause and resume: the component still gets Pause(false), but no "handler
  // resume" follows it.
  Engine::Application::RemoveHandler(pauseId);
  Engine::Application::SetPause(false);
  EXPECT_THAT(Probe::journal(),
              ElementsAre("on.Focus(false)", "handler blur", "on.Pause(true)", "handler pause", "on.Pause(false)"));
  EXPECT_FALSE(Engine::Application::isFocused());
}

TEST(EngineApplication, UrlsReachabilityAndFolders) {
  Engine::Application::OpenURL("https://example.com/update");
  EXPECT_THAT(Engine::Application::openedURLs(), ElementsAre("https://example.com/update"));
  EXPECT_EQ(Engine::Application::internetReachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  // The numeric value is part of what is tested, so reordering the enum would fail here.
  EXPECT_EQ(static_cast<int>(Engine::Application::internetReachability()), 0);
  EXPECT_EQ(Engine::Application::platform(), "LinuxPlayer");

  TestSupport::TempFolder folder;
  auto persistent = folder.Path() / "user" / "data";
  Engine::Application::SetPersistentDataPath(persistent.string());
  // Must come before the getter is called: setting the path creates nothing, while reading it
  // makes the folder and its missing parent.
  EXPECT_FALSE(std::filesystem::exists(persistent));
  EXPECT_EQ(Engine::Application::persistentDataPath(), persistent.string());
  EXPECT_TRUE(std::filesystem::is_directory(persistent));  // made when asked for
}

TEST(EngineDevice, ScreenSystemInfoAndLayers) {
  EXPECT_EQ(Engine::Screen::width(), 1920);
  EXPECT_EQ(Engine::Screen::height(), 1080);
  Engine::Screen::SetSize(2560, 1440);
  // Replaces both the size set just before and the window mode. The odd width shows that the value
  // is kept as given.
  Engine::Screen::SetResolution(1921, 1080, true);
  EXPECT_EQ(Engine::Screen::width(), 1921);
  EXPECT_TRUE(Engine::Screen::fullScreen());
  EXPECT_THROW(Engine::Screen::SetResolution(0, 1080, true), std::invalid_argument);

  const std::string id = Engine::SystemInfo::deviceUniqueIdentifier();
  // The identifier is 32 characters, lowercase hexadecimal digits without separators.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_GT(Engine::SystemInfo::processorCount(), 0);
  EXPECT_GT(Engine::SystemInfo::systemMemorySize(), 0);
  Engine::SystemInfo::SetDeviceModel("Pixel 7");
  EXPECT_EQ(Engine::SystemInfo::deviceModel(), "Pixel 7");

  EXPECT_EQ(Engine::LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(Engine::LayerMask::NameToLayer("Ignore Raycast"), 2);
  // Lookups do not throw: an unknown name gives -1, and a number past the last layer gives an
  // empty name. The setters below do throw when out of range.
  EXPECT_EQ(Engine::LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(Engine::LayerMask::LayerToName(40), "");
  Engine::LayerMask::SetLayerName(8, "Hero");
  // Default is layer 0 and Hero layer 8, so the mask is 1 + 256 = 257. The unknown name "Nothing"
  // adds no bit.
  EXPECT_EQ(Engine::LayerMask::GetMask({"Default", "Hero", "Nothing"}), 1 | 1 << 8);
  EXPECT_THROW(Engine::LayerMask::SetLayerName(32, "x"), std::out_of_range);
  Engine::RegisterTypes();
  auto* g = new Engine::GameObject("g");
  // Valid layers are 0 to 31, one for each bit of a 32-bit mask. The accepted upper end is tried
  // next.
  EXPECT_THROW(g->SetLayer(-1), std::out_of_range);
  g->SetLayer(31);
  EXPECT_EQ(g->layer(), 31);
}

}  // namespace
}  // namespace EngineTest
