/*
 * Checks that naming a controller file on an Animator loads it, shares it between animators, and
 * logs an error when it cannot be used. The fixture makes a temporary folder the working
 * directory, so a test writes a file and names it by the same relative path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimationFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace AnimationTest {
namespace {

// Runs a test in a folder of its own, as the client runs in its content folder.
class ControllerFiles : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // The working directory belongs to the whole process, so it is remembered here and put back in
    // TearDown, before folder_ is destroyed.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    std::filesystem::create_directories("Animations");
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    AnimationFixture::TearDown();
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  TestSupport::TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(ControllerFiles, ATemplatesControllerNameReadsTheFileOnceForTheRun) {
  Write("Animations/Hero.controller", kController);
  auto* first = (new Engine::GameObject("a"))->AddComponent<Engine::Animator>();
  auto* second = (new Engine::GameObject("b"))->AddComponent<Engine::Animator>();
  first->SetControllerName("Animations/Hero.controller");
  second->SetControllerName("Animations/Hero.controller");
  ASSERT_NE(first->runtimeAnimatorController(), nullptr);
  // Equal pointers show that the second animator got the first one's controller and not a second
  // parse of the file.
  EXPECT_EQ(first->runtimeAnimatorController(), second->runtimeAnimatorController());
  EXPECT_EQ(first->runtimeAnimatorController()->name(), "Hero");
  EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(ControllerFiles, AMissingOrBrokenControllerIsLoggedAndLeavesNone) {
  // Valid JSON with an empty layer list, so the failure comes from the controller's own rules and
  // not from the JSON parser.
  Write("Animations/Broken.controller", R"({"layers": []})");
  auto* animator = (new Engine::GameObject("a"))->AddComponent<Engine::Animator>();
  TestSupport::LogCapture log;
  animator->SetControllerName("Animations/Missing.controller");
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "no animator controller 'Animations/Missing.controller'")) << log.All();
  animator->SetControllerName("Animations/Broken.controller");
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "Animations/Broken.controller: layers: a controller needs at least one layer"))
      << log.All();
  // A path that climbs out of the working folder also ends with no controller and zero layers.
  animator->SetControllerName("../outside.controller");
  EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->layerCount(), 0);
}

}  // namespace
}  // namespace AnimationTest
