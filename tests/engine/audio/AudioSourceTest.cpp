/*
 * Plays generated tones through AudioSource components and measures what reaches the
 * AudioListener. Tone makes the clip, Source puts it on a new object, Frames advances the player,
 * and Rms and Loudness read the mixed output back. A change to a source shows in the output after
 * a frame has been mixed, so the tests run frames between acting and measuring. Volume and pause
 * on the listener are static, so a test that changes them sets them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Vector3;

constexpr int kRate = 48000;
// One frame of 20 ms at the output's rate.
constexpr int kFrameSamples = kRate / 50;

// The peak of 16000 is about 0.49 of full scale, so two tones together stay below clipping. One
// tone alone has an RMS near 0.35, well above the thresholds the tests use. The caller owns the
// clip and has to keep it while a source plays it.
std::unique_ptr<AudioClip> Tone(float seconds, double hz = 440) {
  Engine::PcmSound sound;
  sound.channels = 1;
  sound.frequency = kRate;
  auto frames = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t f = 0; f < frames; ++f)
    sound.samples.push_back(static_cast<std::int16_t>(std::lround(std::sin(2 * std::numbers::pi * hz * f / kRate) * 16000)));
  return std::make_unique<AudioClip>("tone", std::move(sound));
}

// Root mean square of one frame's worth of output, 960 samples, for channel 0 (left) or 1 (right).
double Rms(int channel) {
  std::vector<float> out = AudioListener::GetOutputData(kFrameSamples, channel);
  double sum = 0;
  for (float v : out) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(out.size()));
}

double Loudness() { return (Rms(0) + Rms(1)) / 2; }

class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    listenerObject_ = new GameObject("listener");
    listenerObject_->AddComponent<AudioListener>();
  }
  ~AudioSourceTest() override { Engine::Object::DestroyImmediate(listenerObject_); }

  // The object is left in place after the test. Its clip is not owned by the source.
  AudioSource* Source(const Vector3& at, AudioClip* clip) {
    auto* object = new GameObject("source");
    object->transform()->SetPosition(at);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    return source;
  }
  void Frames(int count) { TestSupport::PlayerFrames::Run(player_, count); }

  // With fixedDt at 0.02 a frame advances 20 ms, which matches kFrameSamples and makes playback
  // times predictable.
  Engine::Player player_{{.fixedDt = 0.02, .unpaced = true}};
  GameObject* listenerObject_;
  std::unique_ptr<AudioClip> tone_ = Tone(1);
};

TEST_F(AudioSourceTest, APlayingSourceIsHeardInTheMixAndSilenceFollowsStop) {
  AudioSource* source = Source({0, 0, 0}, tone_.get());
  Frames(1);
  EXPECT_EQ(Loudness(), 0.0) << "nothing plays before Play";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_GT(Loudness(), 0.1);
  EXPECT_NEAR(source->time(), 0.04, 0.002) << "two frames of sound were mixed";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  Frames(1);
  EXPECT_EQ(Loudness(), 0.0);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, AClipPlaysToItsEndUnlessItLoops) {
  auto shortTone = Tone(0.05f);
  AudioSource* once = Source({0, 0, 0}, shortTone.get());
  AudioSource* looped = Source({0, 0, 0}, shortTone.get());
  looped->loop = true;
  once->Play();
  looped->Play();
  // Five frames are 100 ms, twice the clip's 50 ms, so the single play has ended while the loop
  // has wrapped round.
  Frames(5);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->time(), 0.05f);
  looped->Stop();
  Frames(1);
  EXPECT_EQ(Loudness(), 0.0);
}

TEST_F(AudioSourceTest, APositionalSourceIsLouderNearTheListenerAndPannedTowardsIt) {
  struct Case {
    const char* what;
    Vector3 at;
    float blend;
    Engine::AudioRolloffMode rolloff;
    double expectedGain;  // against the unattenuated source
  };
  using Engine::AudioRolloffMode;
  // A source at the listener's own position gives the loudness that the cases are divided by.
  AudioSource* reference = Source({0, 0, 0}, tone_.get());
  reference->Play();
  Frames(2);
  double full = Loudness();
  reference->Stop();
  // The logarithmic gains follow 1 / distance: 0.5 at 2 and 0.05 at 20. A blend of one half
  // averages that with full gain: 0.5 * 1 + 0.5 * 0.05 = 0.525. The linear case fits a fall from 1
  // to 500: (500 - 250.5) / 499 = 0.5. The points lie straight ahead, so panning does not favour a
  // side.
  for (Case c : {Case{"near", {0, 0, 2}, 1, AudioRolloffMode::Logarithmic, 0.5},
                 Case{"far", {0, 0, 20}, 1, AudioRolloffMode::Logarithmic, 0.05},
                 Case{"far, half spatial", {0, 0, 20}, 0.5f, AudioRolloffMode::Logarithmic, 0.525},
                 Case{"far, not spatial", {0, 0, 20}, 0, AudioRolloffMode::Logarithmic, 1},
                 Case{"linear, half way", {0, 0, 250.5f}, 1, AudioRolloffMode::Linear, 0.5},
                 Case{"linear, past max", {0, 0, 600}, 1, AudioRolloffMode::Linear, 0}}) {
    SCOPED_TRACE(c.what);
    AudioSource* source = Source(c.at, tone_.get());
    source->spatialBlend = c.blend;
    source->rolloffMode = c.rolloff;
    source->Play();
    Frames(2);
    EXPECT_NEAR(Loudness() / full, c.expectedGain, 0.02);
    // Stopped so that it does not add to the next case's loudness.
    source->Stop();
  }

  AudioSource* right = Source({3, 0, 0}, tone_.get());
  right->spatialBlend = 1;
  right->Play();
  Frames(2);
  EXPECT_GT(Rms(1), 3 * Rms(0)) << "a source to the right is heard on the right";
  // Half a turn about the y axis puts the unmoved source on the listener's other side.
  listenerObject_->transform()->SetRotation(Engine::Quaternion(glm::radians(glm::vec3(0, 180, 0))));
  Frames(2);
  EXPECT_GT(Rms(0), 3 * Rms(1)) << "turned around, the listener hears it on the left";
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItWasAndMuteVolumeZeroOrTheListenersPauseSilenceIt) {
  AudioSource* source = Source({0, 0, 0}, tone_.get());
  source->Play();
  Frames(3);
  source->Pause();
  // Taken right after Pause, so the later comparison shows that two further frames did not advance
  // the clip.
  float held = source->time();
  EXPECT_FALSE(source->isPlaying());
  Frames(2);
  EXPECT_EQ(Loudness(), 0.0);
  EXPECT_FLOAT_EQ(source->time(), held);
  source->UnPause();
  Frames(1);
  EXPECT_GT(Loudness(), 0.1);
  EXPECT_NEAR(source->time(), held + 0.02, 0.002);

  // A change of gain glides over the next frame's mix, so the one after tells.
  source->mute = true;
  Frames(2);
  EXPECT_EQ(Loudness(), 0.0);
  EXPECT_TRUE(source->isPlaying()) << "a muted source goes on playing";
  source->mute = false;
  // This is the listener's volume, shared by all sources, so it goes back to 1 below.
  AudioListener::SetVolume(0);
  Frames(2);
  EXPECT_EQ(Loudness(), 0.0);
  AudioListener::SetVolume(1);
  Frames(1);
  EXPECT_GT(Loudness(), 0.1);

  AudioListener::SetPause(true);
  float paused = source->time();
  Frames(2);
  EXPECT_EQ(Loudness(), 0.0);
  EXPECT_TRUE(source->isPlaying()) << "the listener's pause is not the source's";
  EXPECT_FLOAT_EQ(source->time(), paused);
  AudioListener::SetPause(false);
  Frames(1);
  EXPECT_GT(Loudness(), 0.05);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
  AudioSource* source = Source({0, 0, 0}, tone_.get());
  source->Play();
  Frames(2);
  double alone = Loudness();
  // Another pitch, so that the two cannot cancel out.
  auto other = Tone(1, 1000);
  source->PlayOneShot(other.get(), 1);
  Frames(1);
  EXPECT_GT(Loudness(), 1.3 * alone) << "the one-shot adds to the clip";
  source->Stop();
  Frames(1);
  EXPECT_EQ(Loudness(), 0.0);

  // A one-shot by itself, without Play, also makes the source count as playing.
  source->PlayOneShot(other.get(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_GT(Loudness(), 0.02);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStartsAndDisablingStops) {
  AudioSource* source = Source({0, 0, 0}, tone_.get());
  source->SetTime(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->Play();
  Frames(1);
  EXPECT_NEAR(source->time(), 0.52, 0.002);
  // Deactivating the object stops the source at once; no frame is needed before isPlaying turns
  // false.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  Frames(1);
  EXPECT_EQ(Loudness(), 0.0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenTheSourceIsEnabled) {
  auto* object = new GameObject("auto");
  // The object is inactive while the component is added and given its clip, so that the clip is
  // already there when activation triggers playOnAwake.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip(tone_.get());
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->playOnAwake = false;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedClipStopsTheSourcesThatPlayIt) {
  auto clip = Tone(1);
  AudioSource* source = Source({0, 0, 0}, clip.get());
  source->Play();
  Frames(1);
  // The clip goes while it is being played. The source's pointer clears immediately, and the next
  // frame must mix without the freed samples.
  clip.reset();
  EXPECT_EQ(source->clip(), nullptr);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Loudness(), 0.0);
}

}  // namespace
