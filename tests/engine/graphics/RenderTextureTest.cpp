/*
 * Checks the pool of temporary render textures and drawing into a texture instead of the screen,
 * each test on a headless device of its own. A texture goes from GetTemporary to the caller and
 * back through ReleaseTemporary, then waits for a request that matches it. The end of a player's
 * frame is when the pool tidies up: it takes back what is still taken and destroys what has stood
 * idle for kIdleFrames frames. The pool is static state and its exact totals are compared, so it
 * must be empty when a test begins.
 */
#include <gtest/gtest.h>

#include "engine/player/Player.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/RenderFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::RenderTexture;
using Engine::RenderTextureFormat;

using RenderTextureTest = RenderFixture;

TEST_F(RenderTextureTest, TemporariesAreReusedBySizeFormatDepthAndSamples) {
  RenderTexture* a = RenderTexture::GetTemporary(32, 32, 16);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 32, 16, RenderTextureFormat::ARGB32), a) << "Default is ARGB32";
  RenderTexture* taken = a;

  struct Case {
    int width, height, depth;
    RenderTextureFormat format;
    int samples;
  };
  // Each case differs from `a` in one property and from the other cases too, so none can serve
  // another.
  for (Case c : {Case{32, 16, 16, RenderTextureFormat::ARGB32, 1}, Case{32, 32, 24, RenderTextureFormat::ARGB32, 1},
                 Case{32, 32, 16, RenderTextureFormat::ARGB4444, 1}, Case{32, 32, 16, RenderTextureFormat::ARGB32, 2}}) {
    RenderTexture* other = RenderTexture::GetTemporary(c.width, c.height, c.depth, c.format, c.samples);
    EXPECT_NE(other, a);
    RenderTexture::ReleaseTemporary(other);
  }
  RenderTexture* second = RenderTexture::GetTemporary(32, 32, 16);
  EXPECT_NE(second, taken) << "a taken texture is not handed out twice";
  RenderTexture::ReleaseTemporary(taken);
  RenderTexture::ReleaseTemporary(second);
  // Released textures still count: `a`, the four of the loop and `second`. If the pool ignored the
  // depth, `second` would get the 24-bit texture back and the total would be 5.
  EXPECT_EQ(RenderTexture::temporaryCount(), 6);
}

TEST_F(RenderTextureTest, OneStillTakenAtTheEndOfTheFrameIsReleasedAndLoggedWithWhereItWasTaken) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  TestSupport::LogCapture log;
  RenderTexture* leaked = RenderTexture::GetTemporary(8, 8);
  // Must stay directly below the 8x8 GetTemporary, whose line the warning has to name.
  int line = __LINE__ - 1;
  RenderTexture* kept = RenderTexture::GetTemporary(4, 4);
  RenderTexture::ReleaseTemporary(kept);
  TestSupport::PlayerFrames::Run(player, 1);

  ASSERT_EQ(log.Entries().size(), 1u) << log.All();
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "RenderTextureTest.cpp:" + std::to_string(line))) << log.All();
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "8x8")) << log.All();
  EXPECT_EQ(RenderTexture::GetTemporary(8, 8), leaked) << "the leaked texture went back to the pool";
  RenderTexture::ReleaseTemporary(leaked);
}

TEST_F(RenderTextureTest, OnesNotTakenAgainForSomeFramesAreDestroyed) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  RenderTexture* steady = RenderTexture::GetTemporary(8, 8);
  RenderTexture* once = RenderTexture::GetTemporary(16, 16);
  RenderTexture::SetActive(once);
  RenderTexture::ReleaseTemporary(once);
  // `steady` is taken again after each frame, so its idle time starts over, while `once` stays
  // free. Both still exist before the last of the kIdleFrames frames, and that frame destroys
  // `once`.
  for (long frame = 0; frame < RenderTexture::kIdleFrames; ++frame) {
    RenderTexture::ReleaseTemporary(steady);
    EXPECT_EQ(RenderTexture::temporaryCount(), 2) << frame;
    TestSupport::PlayerFrames::Run(player, 1);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), steady);
  }
  EXPECT_EQ(RenderTexture::temporaryCount(), 1);
  EXPECT_EQ(RenderTexture::active(), nullptr) << "the destroyed texture was active";
  RenderTexture::ReleaseTemporary(steady);
}

TEST_F(RenderTextureTest, ReleasingWhatThePoolDidNotHandOutIsAnError) {
  TestSupport::LogCapture log;
  RenderTexture own(4, 4, 0);
  own.SetName("own");
  RenderTexture::ReleaseTemporary(&own);
  RenderTexture* t = RenderTexture::GetTemporary(4, 4);
  RenderTexture::ReleaseTemporary(t);
  RenderTexture::ReleaseTemporary(t);
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "'own' was not taken with GetTemporary")) << log.All();
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "is released already")) << log.All();
  EXPECT_THROW(RenderTexture(4, 4, 32), std::invalid_argument);
  EXPECT_THROW(RenderTexture(4, 4, 0, RenderTextureFormat::ARGB32, 3), std::invalid_argument);
}

TEST_F(RenderTextureTest, DrawingIntoTheActiveTextureLeavesTheScreenAlone) {
  RenderTexture target(4, 4, 24, RenderTextureFormat::ARGB32, 4);
  const float red[4] = {1, 0, 0, 1}, black[4] = {0, 0, 0, 1};
  // Black on the screen first, so that red leaking out of the target would show in the last check.
  Engine::Render::RenderDevice::Clear(true, true, black);
  RenderTexture::SetActive(&target);
  Engine::Render::RenderDevice::Clear(true, true, red);
  Engine::Texture2D read(4, 4);
  // Reads the active texture, so it has to run before SetActive(nullptr).
  read.ReadPixels({0, 0, 4, 4}, 0, 0);
  EXPECT_EQ(read.GetPixel(3, 3), Engine::Color::red());
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(PixelAt(0, 0), (std::vector<std::uint8_t>{0, 0, 0, 255}));
}

}  // namespace
