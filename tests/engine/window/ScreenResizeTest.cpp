// A window's new size becomes the screen target's, headless as well, and
// leaves another current target current.
#include <gtest/gtest.h>

#include <vector>

#include "../graphics/RenderFixture.h"
#include "engine/render/RenderDevice.h"

namespace {

using Engine::Render::RenderDevice;

class ScreenResize : public RenderFixture {};

TEST_F(ScreenResize, TheScreenTargetTakesTheNewSizeAndStartsCleared) {
  const float red[4] = {1, 0, 0, 1};
  RenderDevice::Clear(true, true, red);
  RenderDevice::ResizeScreen(40, 8);
  EXPECT_EQ(RenderDevice::ScreenWidth(), 40);
  EXPECT_EQ(RenderDevice::ScreenHeight(), 8);
  EXPECT_EQ(RenderDevice::CurrentTarget(), 0u);
  EXPECT_EQ(PixelAt(39, 7), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // The new target is what draws land in, over all of it.
  RenderDevice::Clear(true, true, red);
  EXPECT_EQ(PixelAt(39, 7), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(RenderDevice::ReadPixels(0, 0, 40, 8).size(), 40u * 8u * 4u);
}

TEST_F(ScreenResize, AnotherCurrentTargetStaysCurrent) {
  Engine::Render::Id target = RenderDevice::CreateTarget(4, 4, Engine::Render::PixelFormat::RGBA8, 0, 1);
  RenderDevice::SetTarget(target);
  RenderDevice::ResizeScreen(32, 32);
  EXPECT_EQ(RenderDevice::CurrentTarget(), target);
  const float green[4] = {0, 1, 0, 1};
  RenderDevice::Clear(true, false, green);
  EXPECT_EQ(PixelAt(3, 3), (std::vector<std::uint8_t>{0, 255, 0, 255}));
  RenderDevice::SetTarget(0);
  EXPECT_EQ(PixelAt(31, 31), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  RenderDevice::DestroyTarget(target);
}

}  // namespace
