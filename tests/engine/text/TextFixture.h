/*
 * Gives each text test a fresh graphics device and a small black render texture, which is the
 * active target when the test body begins. A test draws into it and then calls Read for a copy of
 * the texels, which it can query by position or by the extent of what is lit. Setup and teardown
 * mirror each other, since the texture and the loaded resources must live within the device's
 * lifetime.
 */
#pragma once
// Text tests draw into a small render texture of their own with the built-in
// shaders, then read it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GL.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/text/DynamicFont.h"
#include "engine/text/Font.h"

class TextFixture : public testing::Test {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 48;

 protected:
  void SetUp() override {
    // The device comes first because the render texture below is created on it.
    Engine::GraphicsDevice::Start(8, 8);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    target_ = std::make_unique<Engine::RenderTexture>(kWidth, kHeight, 0);
    Engine::RenderTexture::SetActive(target_.get());
    Engine::GL::Clear(true, true, Engine::Color::black());
  }
  void TearDown() override {
    // The target is deactivated before it is destroyed, and the device stops last, when nothing
    // made on it is left.
    Engine::RenderTexture::SetActive(nullptr);
    target_.reset();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // A small page size lets a test fill a page with a few glyphs and so reach the next one.
  static std::unique_ptr<Engine::DynamicFont> DefaultFont(int size = 16, int pageSize = Engine::DynamicFont::kPageSize) {
    return std::make_unique<Engine::DynamicFont>(Engine::Font::kDefaultPath, size, pageSize);
  }

  // The target's texels, bottom row first.
  struct Picture {
    std::vector<std::uint8_t> rgba;
    // Four bytes make a texel and rows follow one another: x = 2, y = 1 starts at byte (160 + 2) *
    // 4 = 648. Coordinates are not checked.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4]; }
    // Alpha is left out because the black background is itself opaque.
    bool Lit(int x, int y) const {
      const std::uint8_t* p = At(x, y);
      return p[0] > 0 || p[1] > 0 || p[2] > 0;
    }
    // The smallest rectangle of texels holding every lit one; empty when none is.
    Engine::Rect LitBounds() const {
      // The bounds start inside out, so the first lit texel sets all four; x1 still at -1
      // afterwards means that none was found.
      int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (Lit(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      if (x1 < 0) return {};
      // Both ends are lit texels, hence the + 1: columns 10 to 33 give a width of 24.
      return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    }
  };

  Picture Read() const {
    // Pixels are read from the active target, which a test may have changed since setup.
    Engine::RenderTexture::SetActive(target_.get());
    return {Engine::Render::RenderDevice::ReadPixels(0, 0, kWidth, kHeight)};
  }

  std::unique_ptr<Engine::RenderTexture> target_;
};
