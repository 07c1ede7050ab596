/*
 * Tests the low-level device that hands out ids for textures and targets and compiles programs.
 * SetTarget chooses what both Clear and ReadPixels work on, with 0 for the screen, so each picture
 * test clears a target and reads it back. The other tests cover the life of ids, which belong to
 * one opened context and one thread, and the details reported for a program that fails to compile.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/ProgramError.h"
#include "engine/render/RenderDevice.h"
#include "engine/graphics/RenderFixture.h"

namespace {

using Engine::Render::RenderDevice;
using Bytes4 = std::vector<std::uint8_t>;

using RenderDeviceTest = RenderFixture;

TEST_F(RenderDeviceTest, AClearColourReadsBackFromTheScreenAndFromATarget) {
  const float orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  RenderDevice::Clear(true, true, orange);
  // 0.5 * 255 is 127.5 and is stored as 128.
  EXPECT_EQ(PixelAt(0, 0), (Bytes4{255, 128, 0, 255}));
  EXPECT_EQ(PixelAt(kSize - 1, kSize - 1), (Bytes4{255, 128, 0, 255}));

  Engine::Render::Id target = RenderDevice::CreateTarget(4, 4, Engine::Render::PixelFormat::RGBA8, 16, 1);
  RenderDevice::SetTarget(target);
  const float blue[4] = {0.0f, 0.0f, 1.0f, 0.5f};
  RenderDevice::Clear(true, true, blue);
  EXPECT_EQ(RenderDevice::ReadPixels(3, 3, 1, 1), (Bytes4{0, 0, 255, 128}));
  RenderDevice::SetTarget(0);
  EXPECT_EQ(PixelAt(0, 0), (Bytes4{255, 128, 0, 255})) << "the screen keeps its own contents";
}

TEST_F(RenderDeviceTest, AMultisampledTargetIsResolvedWhenRead) {
  Engine::Render::Id target = RenderDevice::CreateTarget(8, 8, Engine::Render::PixelFormat::RGBA8, 24, 4);
  RenderDevice::SetTarget(target);
  const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  RenderDevice::Clear(true, true, green);
  // OpenGL ES cannot read pixels straight from a multisampled framebuffer, so the four samples
  // have to be merged into one before the read.
  EXPECT_EQ(RenderDevice::ReadPixels(7, 0, 1, 1), (Bytes4{0, 255, 0, 255}));
}

TEST_F(RenderDeviceTest, ObjectsOfAClosedContextAreNotFreedInTheNextOne) {
  Engine::Render::Id old = RenderDevice::CreateTexture(2, 2, Engine::Render::PixelFormat::RGBA8, nullptr, false);
  RenderDevice::Close();
  RenderDevice::Open(kSize, kSize);
  // A new context may give out the same object numbers again, so an id must also tell which
  // context it came from.
  Engine::Render::Id fresh = RenderDevice::CreateTexture(2, 2, Engine::Render::PixelFormat::RGBA8, nullptr, false);
  EXPECT_FALSE(RenderDevice::IsLive(old));
  // Destroying the outdated id must do nothing; if it went by the bare object number, it could
  // free the new texture.
  RenderDevice::DestroyTexture(old);
  EXPECT_TRUE(RenderDevice::IsLive(fresh));
  RenderDevice::DestroyTexture(fresh);
  EXPECT_FALSE(RenderDevice::IsLive(fresh));
}

TEST_F(RenderDeviceTest, AProgramThatDoesNotCompileNamesItsStageAndLine) {
  const char* vertex = "#version 300 es\nin vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }\n";
  const char* broken = "#version 300 es\nprecision mediump float;\nout vec4 color;\nvoid main() { color = vec4(1.0) }\n";
  try {
    RenderDevice::CreateProgram(vertex, broken);
    FAIL() << "the program compiled";
  } catch (const Engine::Render::ProgramError& e) {
    EXPECT_EQ(e.Stage(), "fragment");
    EXPECT_EQ(e.Line(), 4) << e.what();
    EXPECT_NE(std::string(e.what()).find("fragment shader, line 4"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

TEST_F(RenderDeviceTest, AnotherThreadIsRefusedAndCannotFreeObjects) {
  Engine::Render::Id texture = RenderDevice::CreateTexture(2, 2, Engine::Render::PixelFormat::RGBA8, nullptr, false);
  std::string refused;
  // The exception has to be caught inside the thread, because one that leaves a thread function
  // ends the whole program. Joining at once makes it valid to read refused afterwards.
  std::thread([&] {
    try {
      RenderDevice::CreateTexture(2, 2, Engine::Render::PixelFormat::RGBA8, nullptr, false);
    } catch (const Engine::Render::RenderError& e) {
      refused = e.what();
    }
    // Unlike the creation, this call is outside the try block: it must return without throwing and
    // leave the texture alive.
    RenderDevice::DestroyTexture(texture);
  }).join();
  EXPECT_EQ(refused, "CreateTexture: called off the thread that opened the render device");
  EXPECT_TRUE(RenderDevice::IsLive(texture));
}

}  // namespace
