/*
 * Plays short clips made by ffmpeg through VideoPlayer inside a running Player, and checks its
 * pictures, sound, clock and callbacks. Opening a file and decoding it finish some frames after
 * they are asked for, so the tests run frames until a condition holds and only then compare.
 * Pictures are read back as bytes whether they are kept in a Texture2D or in a RenderTexture.
 * Which of the two it is depends on whether GraphicsDevice was started before the video was
 * prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFiles.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace {

using Engine::AudioSource;
using Engine::GameObject;
using Engine::VideoPlayer;
using TestSupport::PlayerFrames;

// At 10 pictures a second each picture lasts two of these frames, and the one-second clip takes
// 20.
constexpr double kFrameTime = 0.05;

class VideoPlayerTest : public testing::Test {
 protected:
  // A second of a moving test picture, 32x32 at 10 pictures a second, with a tone.
  static std::string MakeVideo(const TestSupport::TempFolder& folder, const std::string& name = "clip.webm") {
    std::string file = (folder.Path() / name).string();
    bool made = MediaFixtures::Ffmpeg(
        "-f lavfi -i testsrc=size=32x32:rate=10:duration=1 -f lavfi -i sine=frequency=440:duration=1 "
        "-c:v libvpx -b:v 200k -c:a libvorbis -shortest '" + file + "'");
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions returning
    // void. After a failure the path is still returned, and the caller goes on with it.
    EXPECT_TRUE(made) << "ffmpeg could not make " << file;
    return file;
  }

  VideoPlayer* Player(const std::string& url) {
    // object_ is the object of the latest call, so a test can add an AudioSource beside the player
    // it has just made. Earlier objects are not destroyed here.
    object_ = new GameObject("video");
    auto* player = object_->AddComponent<VideoPlayer>();
    player->SetUrl(url);
    return player;
  }

  // Runs frames instead of just waiting, since results are delivered during frames. Tests put it
  // in ASSERT_TRUE where the later checks make no sense unless the condition was met.
  bool RunUntil(const std::function<bool()>& done) { return PlayerFrames::RunUntil(engine_, done, 20); }

  // RGBA, bottom row first, of the player's picture wherever it is kept.
  static std::vector<std::uint8_t> Texels(Engine::Texture* picture) {
    // A Texture2D hands over its pixels directly. A RenderTexture has to be made the active target
    // first, because ReadPixels reads from the current one.
    if (auto* texture = dynamic_cast<Engine::Texture2D*>(picture)) return texture->pixels32();
    auto* target = dynamic_cast<Engine::RenderTexture*>(picture);
    // Also the way out for a null picture, since dynamic_cast of null gives null. The caller gets
    // an empty vector.
    if (target == nullptr) return {};
    Engine::RenderTexture* before = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(target);
    std::vector<std::uint8_t> texels = Engine::Render::RenderDevice::ReadPixels(0, 0, target->width(), target->height());
    // Puts the earlier target back, so that taking a look at a picture does not redirect later
    // drawing.
    Engine::RenderTexture::SetActive(before);
    return texels;
  }

  // Declared before engine_ and therefore destroyed after it, so the video files exist for as long
  // as the engine does.
  TestSupport::TempFolder folder_;
  Engine::Player engine_{{.fixedDt = kFrameTime, .unpaced = true}};
  GameObject* object_ = nullptr;
};

TEST_F(VideoPlayerTest, PrepareOpensTheFileInALaterFrameAndShowsItsFirstPicture) {
  VideoPlayer* player = Player("file://" + MakeVideo(folder_));
  int prepared = 0;
  player->prepareCompleted = [&](VideoPlayer* p) {
    EXPECT_EQ(p, player);
    ++prepared;
  };
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(player->texture(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(player->width(), 32);
  EXPECT_EQ(player->height(), 32);
  EXPECT_NEAR(player->length(), 1.0, 0.05);
  EXPECT_FLOAT_EQ(player->frameRate(), 10);
  EXPECT_FALSE(player->isPlaying());
  ASSERT_NE(player->texture(), nullptr);
  EXPECT_EQ(player->texture()->width(), 32);
  std::vector<std::uint8_t> texels = Texels(player->texture());
  ASSERT_EQ(texels.size(), 32u * 32u * 4u);
  // A picture made up wholly of 255 bytes would be the blank one, so at least one byte has to
  // differ.
  EXPECT_NE(std::count(texels.begin(), texels.end(), 255), static_cast<long>(texels.size()))
      << "the first picture replaced the blank texture";
  EXPECT_EQ(player->frame(), 0);
  // Three frames are 0.15 s, longer than one picture lasts, so a clock that had started would
  // show.
  PlayerFrames::Run(engine_, 3);
  EXPECT_EQ(player->time(), 0.0) << "a prepared video waits for Play";
  EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, PlayingAdvancesThePicturesInItsTexture) {
  VideoPlayer* player = Player(MakeVideo(folder_));
  // Play without Prepare: the player prepares itself and is already playing once it is prepared.
  player->Play();
  ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
  EXPECT_TRUE(player->isPlaying());
  std::vector<std::uint8_t> first = Texels(player->texture());
  ASSERT_TRUE(RunUntil([&] { return player->frame() >= 3; }));
  EXPECT_NE(Texels(player->texture()), first);
  // Picture 3 begins at 3 / 10 = 0.3 s. The small allowance covers rounding in the added frame
  // times.
  EXPECT_GE(player->time(), 0.3 - 1e-9);
  player->Pause();
  EXPECT_TRUE(player->isPaused());
  double held = player->time();
  PlayerFrames::Run(engine_, 3);
  // Compared exactly, as a paused clock must not move at all.
  EXPECT_EQ(player->time(), held);
  player->Stop();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, ItsSoundTrackPlaysThroughTheTargetAudioSource) {
  auto* listener = new GameObject("listener");
  // GetOutputData is read from the listener's side of the mix, so the scene needs one.
  listener->AddComponent<Engine::AudioListener>();
  VideoPlayer* player = Player(MakeVideo(folder_));
  auto* source = object_->AddComponent<AudioSource>();
  player->SetTargetAudioSource(0, source);
  EXPECT_EQ(player->GetTargetAudioSource(0), source);
  player->Play();
  ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
  double loudest = 0;
  PlayerFrames::RunUntil(engine_, [&] {
    for (float v : Engine::AudioListener::GetOutputData(2400, 0)) loudest = std::max(loudest, std::abs(double(v)));
    // Ends as soon as the tone is heard, or at 0.8 s, before the clip runs out. A silent track
    // then fails the check below.
    return loudest > 0.05 || player->time() > 0.8;
  }, 20);
  // ffmpeg's sine is at an eighth of full scale; the mix pans it to the middle.
  EXPECT_GT(loudest, 0.05) << "the tone reached the mix";
  EXPECT_TRUE(source->isPlaying());
  player->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Lets the mix move on, so that the samples read next come from after Stop.
  PlayerFrames::Run(engine_, 2);
  for (float v : Engine::AudioListener::GetOutputData(2400, 0)) ASSERT_EQ(v, 0.0f) << "silent after Stop";
}

TEST_F(VideoPlayerTest, TheLoopPointIsReportedOncePerPass) {
  VideoPlayer* player = Player(MakeVideo(folder_));
  player->SetLooping(true);
  std::vector<long> reportedAt;
  player->loopPointReached = [&](VideoPlayer*) { reportedAt.push_back(Engine::Time::frameCount()); };
  long start = Engine::Time::frameCount();
  player->Play();
  ASSERT_TRUE(RunUntil([&] { return reportedAt.size() >= 3; }));
  // The clock runs a pass (20 frames) between reports; a late decoder only
  // makes a report later, and the clock catches up after it.
  const long framesPerPass = static_cast<long>(1.0 / kFrameTime + 0.5);
  // Only a lower bound, as reports may come late but not early. With 20 frames a pass, the first
  // three reports are due no sooner than frames 19, 39 and 59 after the start.
  for (std::size_t i = 0; i < reportedAt.size(); ++i)
    EXPECT_GE(reportedAt[i] - start, static_cast<long>(i + 1) * framesPerPass - 1) << "report " << i;
  EXPECT_TRUE(player->isPlaying());
  EXPECT_LT(player->time(), player->length());

  // Takes effect within the running pass, which plays to its end, reports it once and then stops.
  player->SetLooping(false);
  std::size_t before = reportedAt.size();
  ASSERT_TRUE(RunUntil([&] { return !player->isPlaying(); }));
  EXPECT_EQ(reportedAt.size(), before + 1) << "the last pass reports its end too";
  // Thirty frames are 1.5 s, longer than a whole pass, so another report would have time to
  // appear.
  PlayerFrames::Run(engine_, 30);
  EXPECT_EQ(reportedAt.size(), before + 1) << "a stopped video reports nothing more";
  // The clock stays near the end and does not return to 0 as it does after Stop. The allowance is
  // slightly more than one picture's 0.1 s.
  EXPECT_NEAR(player->time(), player->length(), 0.11);

  player->Play();
  ASSERT_TRUE(RunUntil([&] { return player->isPlaying(); }));
  EXPECT_LT(player->time(), 0.5) << "Play after the end starts from the beginning";
}

TEST_F(VideoPlayerTest, PicturesAreStretchedIntoTheTargetRenderTexture) {
  // The inner block makes the render texture's destructor run before the device is stopped.
  Engine::GraphicsDevice::Start(16, 16);
  {
    VideoPlayer* player = Player(MakeVideo(folder_));
    Engine::RenderTexture target(8, 8, 24);
    player->SetTargetTexture(&target);
    // Reads the target as it is now and then leaves no render texture active.
    auto read = [&] {
      Engine::RenderTexture::SetActive(&target);
      std::vector<std::uint8_t> texels = Engine::Render::RenderDevice::ReadPixels(0, 0, 8, 8);
      Engine::RenderTexture::SetActive(nullptr);
      return texels;
    };
    std::vector<std::uint8_t> blank = read();
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
    std::vector<std::uint8_t> first = read();
    EXPECT_NE(first, blank);
    ASSERT_TRUE(RunUntil([&] { return player->frame() >= 3; }));
    EXPECT_NE(read(), first);
    player->Stop();
    // The player outlives this block and the target does not, so the pointer has to be taken back
    // first.
    player->SetTargetTexture(nullptr);
  }
  Engine::GraphicsDevice::Stop();
}

// With rendering on, the decoder's planes are drawn into a render texture;
// its colours are those the worker's conversion gives without rendering, and
// the pictures still advance in it.
TEST_F(VideoPlayerTest, PicturesDrawnFromPlanesOnTheDeviceMatchTheConvertedOnes) {
  std::string file = MakeVideo(folder_);
  VideoPlayer* converted = Player(file);
  // Prepared before the device starts, which is what makes the player keep its picture in a
  // Texture2D. The same file is opened again below with the device running.
  converted->Prepare();
  ASSERT_TRUE(RunUntil([&] { return converted->isPrepared(); }));
  ASSERT_NE(dynamic_cast<Engine::Texture2D*>(converted->texture()), nullptr);
  std::vector<std::uint8_t> expected = Texels(converted->texture());
  converted->Stop();

  Engine::GraphicsDevice::Start(16, 16);
  {
    VideoPlayer* player = Player(file);
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
    ASSERT_NE(dynamic_cast<Engine::RenderTexture*>(player->texture()), nullptr) << "drawn on the device";
    std::vector<std::uint8_t> drawn = Texels(player->texture());
    ASSERT_EQ(drawn.size(), expected.size());
    int worst = 0;
    // The bytes are promoted to int before the subtraction, so 2 - 5 gives -3 and counts as 3
    // instead of wrapping round.
    for (std::size_t i = 0; i < drawn.size(); ++i) worst = std::max(worst, std::abs(drawn[i] - expected[i]));
    // Rounding differs between the two conversions, by a step or two.
    EXPECT_LE(worst, 4) << "largest difference of a channel";
    ASSERT_TRUE(RunUntil([&] { return player->frame() >= 3; }));
    EXPECT_NE(Texels(player->texture()), drawn);
    player->Stop();
  }
  Engine::GraphicsDevice::Stop();
}

TEST_F(VideoPlayerTest, AFileThatDoesNotDecodeGivesAnErrorNamingIt) {
  std::string real = MakeVideo(folder_);
  std::string head;
  {
    std::ifstream in(real, std::ios::binary);
    // Reads the raw bytes with whitespace kept, and the block closes the file before parts of it
    // are written out again.
    head.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    std::string url, named;
  };
  std::string garbage = folder_.Write("garbage.webm", std::string(4096, '\x5a'));
  // The first 300 bytes of a real clip: it begins like a proper file and then breaks off.
  std::string cut = folder_.Write("cut.webm", head.substr(0, 300));
  std::string missing = (folder_.Path() / "missing.webm").string();
  // The second value is the text that the error must contain. For files it is the path, and for
  // the web address it is the reason for refusing it.
  for (const Case& c : {Case{garbage, garbage}, Case{cut, cut}, Case{missing, missing},
                        Case{"http://127.0.0.1:1/clip.webm", "only files are played"}}) {
    SCOPED_TRACE(c.url);
    TestSupport::LogCapture log;
    VideoPlayer* player = Player(c.url);
    std::vector<std::string> errors;
    player->errorReceived = [&](VideoPlayer*, const std::string& message) { errors.push_back(message); };
    bool preparedAnyway = false;
    player->prepareCompleted = [&](VideoPlayer*) { preparedAnyway = true; };
    player->Play();
    EXPECT_TRUE(errors.empty()) << "errors come in a later frame";
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    // Two more frames, in which an error reported twice would show up.
    PlayerFrames::Run(engine_, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Has(Engine::LogType::Error, c.named)) << log.All();
    EXPECT_FALSE(preparedAnyway);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
  }
}

}  // namespace
