/*
 * Plays a generated tone through the sound component and checks when a sound starts, which one
 * gives way when the group is full, and when it ends. The fixture writes the tone to a temporary
 * folder, serves it in editor mode and adds one sound group. A test asks for a sound and gets a
 * serial id at once; settle then runs frames until loading has ended, well or badly. Actual output
 * is measured by loudness, which reads the mixer's latest samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundComponent.h"
#include "reflect/Ref.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
const std::string kBeep = "Assets/Game/BuildResources/Sound/beep.wav";

// A mono 16-bit WAV of a loud 440 Hz tone.
void writeTone(const fs::path& file, int frames) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  // The amplitude of 20000 out of 32767 gives a peak of about 0.61, far above the threshold the
  // tests use and below clipping.
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(20000 * std::sin(i * 440.0 * 6.2832 / 48000));
  // Writes the number in the machine's own byte order, which has to be little-endian as the WAV
  // format demands.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  fs::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames * 2);
  o.write("RIFF", 4);
  // The RIFF size counts what follows its own 8 bytes: 36 bytes of header and the data. One second
  // is 48000 * 2 = 96000 bytes, so 96036.
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  // The format block has 16 bytes: PCM, one channel, 48000 samples and 48000 * 2 = 96000 bytes a
  // second, 2 bytes per sample frame, 16 bits. These must agree with one another and with the
  // samples above.
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, 48000);
  u32(o, 96000);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Gives the highest absolute sample of channel 0. At 48000 Hz a 440 Hz period lasts about 109
// samples, so 800 samples hold several crests and the peak does not depend on the phase.
float loudness() {
  float peak = 0;
  for (float s : Engine::AudioListener::GetOutputData(800, 0)) peak = std::max(peak, std::abs(s));
  return peak;
}

// Editor-mode resources over a folder with "beep.wav" (a second of tone) and
// "broken.wav"; the group "Effect" has two agents and keeps a sound from being
// replaced by one of the same priority.
class SoundComponentTest : public testing::Test {
 protected:
  SoundComponentTest() {
    writeTone(temp.Path() / kBeep, 48000);
    // Relies on writeTone having created the Sound folder, since opening a stream does not create
    // one.
    std::ofstream(temp.Path() / "Assets/Game/BuildResources/Sound/broken.wav") << "RIFF nonsense";
    auto* root = new Engine::GameObject("Framework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    root->AddComponent<Framework::EventComponent>();
    sound = root->AddComponent<Framework::SoundComponent>();
    EXPECT_TRUE(sound->AddSoundGroup("Effect", true, false, 1, 2));
  }
  // Runs before the members are destroyed, so audio stops while the player and the folder still
  // exist.
  ~SoundComponentTest() override { Engine::AudioSettings::Stop(); }

  int play(int priority = 0, bool loop = false) {
    auto params = Reflect::MakeRef<Framework::PlaySoundParams>();
    params->Priority = priority;
    params->Loop = loop;
    return sound->PlaySound(kBeep, "Effect", 0, params.Get(), Engine::Vector3());
  }
  // Returns for a failed or refused sound too, so callers must still ask whether it plays.
  void settle(int id) {
    ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !sound->IsLoadingSound(id); }));
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  TestSupport::TempFolder temp;
  Framework::SoundComponent* sound = nullptr;
};

TEST_F(SoundComponentTest, ASoundPlaysThroughTheMixerUntilItsSerialIdIsStopped) {
  const int id = play();
  EXPECT_TRUE(sound->IsLoadingSound(id)) << "it starts in a later frame";
  EXPECT_FALSE(sound->IsPlayingSound(id));
  settle(id);
  EXPECT_TRUE(sound->IsPlayingSound(id));
  TestSupport::PlayerFrames::Run(player, 3);
  // The frames run above let the tone reach the output. Later, three more frames replace it with
  // silence before the second measurement.
  EXPECT_GT(loudness(), 0.1f);
  EXPECT_TRUE(sound->StopSound(id));
  EXPECT_FALSE(sound->IsPlayingSound(id));
  EXPECT_FALSE(sound->StopSound(id)) << "stopped already";
  TestSupport::PlayerFrames::Run(player, 3);
  EXPECT_LT(loudness(), 0.001f);
}

TEST_F(SoundComponentTest, AGroupPlaysNoMoreSoundsThanItHasAgentsUnlessAHigherPriorityComes) {
  const int first = play(1);
  const int second = play(1);
  const int third = play(1);
  // Waiting for the last request is enough: the checks count on the two earlier loads of the same
  // file having ended by then.
  settle(third);
  EXPECT_TRUE(sound->IsPlayingSound(first));
  EXPECT_TRUE(sound->IsPlayingSound(second));
  EXPECT_FALSE(sound->IsPlayingSound(third)) << "same priority, and the group avoids being replaced by it";
  EXPECT_EQ(sound->GetSoundGroup("Effect")->PlayingCount(), 2);
  const int urgent = play(5);
  settle(urgent);
  EXPECT_TRUE(sound->IsPlayingSound(urgent));
  // The two bools add up to a number, so this says that exactly one of the old sounds gave way
  // without fixing which.
  EXPECT_EQ(sound->IsPlayingSound(first) + sound->IsPlayingSound(second), 1);
  EXPECT_EQ(sound->GetSoundGroup("Effect")->PlayingCount(), 2);
}

TEST_F(SoundComponentTest, AnEndedSoundFreesItsAgentAndALoopingOneGoesOn) {
  const int once = play();
  const int looping = play(0, true);
  settle(looping);
  // Frames are unpaced, so what counts is simulated time: 60 * 0.02 s. The first sound must end
  // with no call to StopSound, and the count of 1 shows that its agent is free again.
  TestSupport::PlayerFrames::Run(player, 60);  // 1.2 s of a 1 s clip
  EXPECT_FALSE(sound->IsPlayingSound(once));
  EXPECT_TRUE(sound->IsPlayingSound(looping));
  EXPECT_EQ(sound->GetSoundGroup("Effect")->PlayingCount(), 1);
}

TEST_F(SoundComponentTest, ASoundBoundToAnObjectFollowsItAndEndsWithIt) {
  auto* carrier = new Engine::GameObject("Carrier");
  const int id = sound->PlaySound(kBeep, "Effect", 0, nullptr, carrier);
  settle(id);
  EXPECT_TRUE(sound->IsPlayingSound(id));
  Engine::Object::DestroyImmediate(carrier);
  // The component notices that the carrier is gone when a frame runs, not inside DestroyImmediate.
  player.RunFrame();
  EXPECT_FALSE(sound->IsPlayingSound(id));
}

// Bad arguments throw inside the call and a repeated group name returns false. A bad file is found
// out during loading, so PlaySound still returns an id and the sound simply never plays.
TEST_F(SoundComponentTest, BadRequestsAreRefusedAndBadFilesDoNotPlay) {
  EXPECT_THROW(sound->PlaySound(kBeep, "None", 0, nullptr, Engine::Vector3()), std::invalid_argument);
  EXPECT_THROW(sound->PlaySound("", "Effect", 0, nullptr, Engine::Vector3()), std::invalid_argument);
  EXPECT_THROW(sound->AddSoundGroup("", false, false, 1, 1), std::invalid_argument);
  EXPECT_FALSE(sound->AddSoundGroup("Effect", false, false, 1, 1)) << "a second group of one name";
  for (const char* name : {"broken.wav", "missing.wav"}) {
    const int id = sound->PlaySound(std::string("Assets/Game/BuildResources/Sound/") + name, "Effect", 0, nullptr,
                                    Engine::Vector3());
    settle(id);
    EXPECT_FALSE(sound->IsPlayingSound(id)) << name;
  }
}

}  // namespace
