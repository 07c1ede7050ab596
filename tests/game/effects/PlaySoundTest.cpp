/*
 * Checks when a sound component on an effect object asks the sound system to play. The fixture
 * builds the framework object with its sound group, and a helper makes an inactive object with the
 * component configured. The tests then activate it and step frames of 0.1 s. The component's id is
 * the witness: it is -1 until a sound was played and holds the play's serial id afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/core/ClientApp.h"
#include "game/effects/PlaySound.h"
#include "support/TempFolder.h"

namespace Game::Runtime {
namespace {

// The sound component at the origin with the group "Effect"; frames of 0.1 s.
// The sound's file need not exist: a play hands out its serial id at once.
class PlaySoundTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::CreateScene("Sound");
    auto* root = new Engine::GameObject("Framework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    root->AddComponent<Framework::EventComponent>();
    sound = root->AddComponent<Framework::SoundComponent>();
    ASSERT_TRUE(sound->AddSoundGroup("Effect", true, false, 1, 4));
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    // One frame runs before the tests add their own objects, so the framework components and
    // ClientApp have been through a frame by then.
    player.RunFrame();
  }
  void TearDown() override { Engine::AudioSettings::Stop(); }

  PlaySound* Effect(const Engine::Vector3& at, bool is3d) {
    auto* object = new Engine::GameObject("Spark");
    object->transform()->SetPosition(at);
    // The object is inactive before the component is added, so the delay counts from the test's
    // own SetActive(true), with all the fields set.
    object->SetActive(false);
    auto* play = object->AddComponent<PlaySound>();
    play->AudioName = "beep.wav";
    play->Group = "Effect";
    play->DeleyTime = 0.25f;
    play->Is3d = is3d;
    return play;
  }

  TestSupport::TempFolder temp;
  Engine::Player player{Engine::PlayerOptions{0.1, true, 60}};
  Framework::SoundComponent* sound = nullptr;
};

TEST_F(PlaySoundTest, PlaysItsDelayAfterEachEnabling) {
  PlaySound* play = Effect({1, 0, 0}, false);
  play->gameObject()->SetActive(true);
  player.RunFrame();
  player.RunFrame();
  // The delay is 0.25 s, so two frames (0.2 s) are too few and the third (0.3 s) plays.
  EXPECT_EQ(play->id, -1) << "0.2 s in";
  player.RunFrame();
  const int first = play->id;
  EXPECT_NE(first, -1);
  for (int i = 0; i < 5; ++i) player.RunFrame();
  EXPECT_EQ(play->id, first) << "once per enabling";

  play->gameObject()->SetActive(false);
  play->gameObject()->SetActive(true);
  for (int i = 0; i < 3; ++i) player.RunFrame();
  // Disabling and enabling arms the delay again, and the second play gets a serial id of its own.
  EXPECT_NE(play->id, first);
  EXPECT_NE(play->id, -1);
}

TEST_F(PlaySoundTest, APositionalSoundOutOfRangeIsNotPlayed) {
  PlaySound* far = Effect({10, 0, 0}, true);
  PlaySound* near = Effect({2, 0, 0}, true);
  far->gameObject()->SetActive(true);
  near->gameObject()->SetActive(true);
  // Four frames (0.4 s) take both objects past their delay, so only the distance, 10 against 2
  // units, can explain why one of them stays silent.
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_EQ(far->id, -1);
  EXPECT_NE(near->id, -1);
}

}  // namespace
}  // namespace Game::Runtime
