/*
 * Covers how framework components are found by type and how the framework is shut down. Components
 * register as they are added to objects, lookups prefer the exact type over a derived one, and
 * destruction takes them out again. Shutdown removes the framework object in its three modes,
 * after which the application goes on, quits, or loads the start scene again. Some effects show at
 * once and others need a frame, so the tests place their checks before or after RunFrame
 * accordingly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/setting/SettingComponent.h"
#include "reflect/Registry.h"

namespace {

// A program component that derives from a framework one.
class TimedEventComponent : public Framework::EventComponent {
  REFLECT_CLASS(TimedEventComponent, Framework::EventComponent)

 public:
  static void Bind(Reflect::ClassBuilder<TimedEventComponent>&) {}
};

class FrameworkGameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<TimedEventComponent>("Test", "TimedEventComponent");
  }
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace

TEST_F(FrameworkGameEntry, FindsComponentsByTypeExactFirstAndNothingWhenAbsent) {
  auto* root = new Engine::GameObject("GameFramework");
  auto* derived = root->AddComponent<TimedEventComponent>();
  auto* base = root->AddComponent<Framework::BaseComponent>();

  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::BaseComponent>(), base);
  // No component of exactly this type exists yet, so the derived one answers, through the template
  // and through the runtime type alike.
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::EventComponent>(), derived);
  EXPECT_EQ(Framework::GameEntry::GetComponent(Framework::EventComponent::StaticType()), derived);
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::FsmComponent>(), nullptr);
  EXPECT_EQ(Framework::GameEntry::GetComponent(Framework::FsmComponent::StaticType()), nullptr);

  // Added later and on another object, the exact type now wins over the derived one. The two count
  // as different types, so this is not a refused duplicate.
  auto* exact = (new Engine::GameObject("More"))->AddComponent<Framework::EventComponent>();
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::EventComponent>(), exact);
  EXPECT_EQ(Framework::GameEntry::GetComponent(Framework::EventComponent::StaticType()), exact);
  EXPECT_EQ(Framework::GameEntry::GetComponent<TimedEventComponent>(), derived);
}

TEST_F(FrameworkGameEntry, ASecondComponentOfOneTypeIsRefusedAndADestroyedOneLeaves) {
  auto* first = (new Engine::GameObject("A"))->AddComponent<Framework::FsmComponent>();
  // The capture starts before the second component is added, because the refusal goes to the log
  // and not to the caller as an exception.
  TestSupport::LogCapture log;
  auto* secondObject = new Engine::GameObject("B");
  secondObject->AddComponent<Framework::FsmComponent>();

  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "Game Framework component type 'Framework.FsmComponent' is already exist."))
      << log.All();
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::FsmComponent>(), first);

  Engine::Object::Destroy(first->gameObject());
  player.RunFrame();
  // The refused component on object B still exists but does not move up into the free place, so
  // the lookup finds nothing.
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::FsmComponent>(), nullptr);
}

TEST_F(FrameworkGameEntry, ShutdownQuitDestroysTheFrameworkAndQuitsTheApplication) {
  auto* root = new Engine::GameObject("GameFramework");
  root->AddComponent<Framework::BaseComponent>();
  root->AddComponent<Framework::EventComponent>();
  // A handle turns null when its object is destroyed, so it can be asked afterwards, which a raw
  // pointer cannot.
  Reflect::Handle<Engine::GameObject> handle(root);
  player.RunFrame();
  ASSERT_FALSE(Engine::Application::isQuitting());

  Framework::GameEntry::Shutdown(Framework::ShutdownType::Quit);

  EXPECT_TRUE(Engine::Application::isQuitting());
  // Lookups are empty as soon as Shutdown returns, before another frame has run; the object itself
  // is checked only after the player has run on.
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::EventComponent>(), nullptr);
  player.Run(5);
  EXPECT_TRUE(handle.IsNull());
}

TEST_F(FrameworkGameEntry, ShutdownNoneLeavesTheApplicationRunning) {
  auto* root = new Engine::GameObject("GameFramework");
  root->AddComponent<Framework::BaseComponent>();
  Reflect::Handle<Engine::GameObject> handle(root);

  Framework::GameEntry::Shutdown(Framework::ShutdownType::None);
  // Lets the destruction of the root object take effect before the handle is checked.
  player.RunFrame();

  EXPECT_FALSE(Engine::Application::isQuitting());
  EXPECT_TRUE(handle.IsNull());
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::BaseComponent>(), nullptr);
}

TEST_F(FrameworkGameEntry, ShutdownRestartLoadsTheStartSceneAgain) {
  TestSupport::TempFolder folder;
  // Restarting reads the scene from its path again, so this test needs a real file and not scene
  // text.
  const std::string start = (folder.Path() / "Start.json").string();
  std::ofstream(start) << R"({"objects": [{"name": "GameFramework", "components": [
      {"type": "Framework.BaseComponent"}, {"type": "Framework.EventComponent"}]}]})";
  Engine::SceneManager::LoadScene(start);
  // A handle to the first component proves that it was destroyed. Comparing pointers would not,
  // since the new component may get the same address.
  Reflect::Handle<Framework::BaseComponent> first(Framework::GameEntry::GetComponent<Framework::BaseComponent>());
  ASSERT_FALSE(first.IsNull());

  Framework::GameEntry::Shutdown(Framework::ShutdownType::Restart);
  // The restart is spread over frames, so the new scene is looked at only after two of them.
  player.RunFrame();
  player.RunFrame();

  EXPECT_TRUE(first.IsNull());
  Framework::BaseComponent* second = Framework::GameEntry::GetComponent<Framework::BaseComponent>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(Framework::GameEntry::GetComponent<Framework::EventComponent>(), nullptr);
  // The new component belongs to a scene loaded from the same path, so it came from the file and
  // is not a survivor.
  EXPECT_EQ(second->gameObject()->scene()->path(), start);
  EXPECT_FALSE(Engine::Application::isQuitting());
}

TEST_F(FrameworkGameEntry, ShutdownRestartWithoutAStartSceneFileIsAnError) {
  // Loading from text gives the scene a path that has no file behind it, so there is nothing to
  // load again on restart.
  Engine::SceneManager::LoadSceneFromText(R"({"objects": [{"components": [{"type": "Framework.BaseComponent"}]}]})",
                                          "no/such/Start.json");
  TestSupport::LogCapture log;

  Framework::GameEntry::Shutdown(Framework::ShutdownType::Restart);
  player.RunFrame();

  // The failure is logged, not thrown, and the framework is gone all the same: the shutdown is not
  // undone when the restart cannot follow.
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "Can not restart Game Framework")) << log.All();
  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::BaseComponent>(), nullptr);
}
