#include <gtest/gtest.h>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/RenderDevice.h"
#include "support/LogCapture.h"

namespace {

using Engine::Color;
using Engine::Texture2D;
using Engine::TextureFormat;

// 0.2 is 51 in 8 bits, 3 of 15 in 4 bits (51 again); 0.3 is 77, kept as 5 of 15 = 85.
const Color kProbe{0.3f, 0.2f, 1.0f, 0.3f};

TEST(Texture2DTest, PixelsRoundTripThroughPng) {
  Texture2D texture(3, 2, TextureFormat::RGBA32);
  texture.SetPixel(0, 0, Color::red());
  texture.SetPixel(2, 1, Color{0, 0, 1, 0.5f});
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(texture.EncodeToPNG()));
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.height(), 2);
  EXPECT_EQ(loaded.format(), TextureFormat::RGBA32);
  EXPECT_EQ(loaded.pixels32(), texture.pixels32()) << "the bottom row stays the bottom row";
}

TEST(Texture2DTest, AnRgbTextureIsOpaqueAndItsPngHasNoAlpha) {
  Texture2D texture(2, 2, TextureFormat::RGB24);
  texture.SetPixel(1, 1, Color{0, 1, 0, 0.1f});
  EXPECT_EQ(texture.GetPixel(1, 1), Color::green());
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(texture.EncodeToPNG()));
  EXPECT_EQ(loaded.format(), TextureFormat::RGB24);
}

TEST(Texture2DTest, BytesThatAreNoImageAreRefusedAndTheTextureIsKept) {
  TestSupport::LogCapture log;
  Texture2D texture(2, 2);
  texture.SetName("portrait");
  EXPECT_FALSE(texture.LoadImage(Reflect::Bytes{0x89, 'P', 'N', 'G', 1, 2, 3}));
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "Texture2D.LoadImage 'portrait'")) << log.All();
  EXPECT_EQ(texture.width(), 2);
  EXPECT_THROW(texture.SetPixels(std::vector<Color>(3)), std::invalid_argument);

  // A whole 1x1 BMP, which the image library could decode: textures are PNG only.
  const Reflect::Bytes bmp{'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                           1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           255, 0, 0, 0};
  EXPECT_FALSE(texture.LoadImage(bmp));
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "Texture2D.LoadImage 'portrait': not a PNG image")) << log.All();
  EXPECT_EQ(texture.width(), 2);
}

// A 5x3 grey PNG stored interlaced, texel (x, y) from the top being 40 y + x. Its seven passes
// take more bytes than the plain rows would, and the image must load all the same.
const Reflect::Bytes kInterlaced5x3 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x08, 0x00, 0x00, 0x00, 0x01, 0x09, 0x5a, 0xaa, 0xb2, 0x00, 0x00, 0x00,
    0x1e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x60, 0x61, 0x60, 0x62, 0x08, 0x08, 0x0a, 0x61,
    0x60, 0x64, 0x66, 0x08, 0x0c, 0x66, 0xd0, 0xd0, 0xd4, 0xd2, 0xd6, 0x01, 0x00, 0x15, 0x56, 0x02, 0x77, 0xbe,
    0x43, 0x95, 0x17, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A 1x1 grey PNG whose image data (one stored block of zeros) holds 64 bytes where the image takes 2.
const Reflect::Bytes kDataPastTheImage = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00,
    0x4b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x40, 0x00, 0xbf, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01, 0x1d, 0x8a, 0x24, 0x5d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(Texture2DTest, AnInterlacedPngLoads) {
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(kInterlaced5x3));
  ASSERT_EQ(loaded.width(), 5);
  ASSERT_EQ(loaded.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded.pixels32()[static_cast<std::size_t>((2 - y) * 5 + x) * 4], 40 * y + x);
}

// The decoder keeps a buffer for all the data inflates to, so a tiny image could
// otherwise take gigabytes.
TEST(Texture2DTest, ImageDataLongerThanTheImageIsRefusedBeforeDecoding) {
  TestSupport::LogCapture log;
  Texture2D texture(2, 2);
  texture.SetName("banner");
  EXPECT_FALSE(texture.LoadImage(kDataPastTheImage));
  EXPECT_TRUE(log.Has(Engine::LogType::Error,
                      "Texture2D.LoadImage 'banner': image data inflates to more than the 2 bytes its size takes"))
      << log.All();
  EXPECT_EQ(texture.width(), 2);
}

// The decoder makes room for a chunk before reading it: a claimed gigabyte got a gigabyte.
TEST(Texture2DTest, AChunkLongerThanTheBytesIsRefusedBeforeDecoding) {
  TestSupport::LogCapture log;
  // The 5x3 image's signature and header, then image data said to be 1 GiB long.
  const Reflect::Bytes png = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x08, 0x00, 0x00, 0x00, 0x01, 0x09, 0x5a, 0xaa, 0xb2, 0x40, 0x00, 0x00,
      0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c};
  Texture2D texture(2, 2);
  texture.SetName("banner");
  EXPECT_FALSE(texture.LoadImage(png));
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "Texture2D.LoadImage 'banner': a chunk at byte 33 claims 1073741824 bytes, 2 follow"))
      << log.All();
}

class TextureOnDevice : public testing::Test {
 protected:
  void SetUp() override { Engine::GraphicsDevice::Start(8, 8); }
  void TearDown() override {
    Engine::GraphicsDevice::Stop();
    Engine::GraphicsDevice::SetSupportsARGB4444(true);
  }

  // The texture as the device holds it: drawn into a target by a copy and read back.
  static Color OnDevice(Texture2D& texture) {
    texture.Apply();
    Engine::RenderTexture target(texture.width(), texture.height(), 0);
    Engine::RenderTexture::SetActive(&target);
    Engine::Render::RenderDevice::CopyTexture(texture.NativeTexture());
    Texture2D read(texture.width(), texture.height());
    read.ReadPixels({0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, 0, 0);
    Engine::RenderTexture::SetActive(nullptr);
    return read.GetPixel(0, 0);
  }
};

TEST_F(TextureOnDevice, Argb4444KeepsFourBitsAChannelInMemoryAndOnTheDevice) {
  Texture2D texture(2, 2, TextureFormat::ARGB4444);
  ASSERT_EQ(texture.format(), TextureFormat::ARGB4444);
  texture.SetPixels(std::vector<Color>(4, kProbe));
  Color kept{85 / 255.0f, 51 / 255.0f, 1.0f, 85 / 255.0f};
  EXPECT_EQ(texture.GetPixel(1, 1), kept);
  EXPECT_EQ(OnDevice(texture), kept);
}

TEST_F(TextureOnDevice, WithoutArgb4444TheTextureIsRgba32AndKeepsEveryBit) {
  Engine::GraphicsDevice::SetSupportsARGB4444(false);
  TestSupport::LogCapture log;
  Texture2D texture(2, 2, TextureFormat::ARGB4444);
  EXPECT_EQ(texture.format(), TextureFormat::RGBA32);
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "ARGB4444 is not supported")) << log.All();
  texture.SetPixels(std::vector<Color>(4, kProbe));
  Color exact{77 / 255.0f, 51 / 255.0f, 1.0f, 77 / 255.0f};
  EXPECT_EQ(texture.GetPixel(0, 0), exact);
  EXPECT_EQ(OnDevice(texture), exact);
}

}  // namespace
