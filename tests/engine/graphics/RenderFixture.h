#pragma once
// Tests that draw open a small headless render device of their own and close
// it after the test, so every test starts from a fresh context.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/render/RenderDevice.h"

class RenderFixture : public testing::Test {
 protected:
  static constexpr int kSize = 16;

  void SetUp() override { Engine::GraphicsDevice::Start(kSize, kSize); }
  void TearDown() override { Engine::GraphicsDevice::Stop(); }

  // The RGBA bytes of one pixel of the current target.
  static std::vector<std::uint8_t> PixelAt(int x, int y) {
    return Engine::Render::RenderDevice::ReadPixels(x, y, 1, 1);
  }
};
