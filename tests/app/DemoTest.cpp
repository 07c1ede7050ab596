// game-client with no scripts named plays the demo shipped beside it; its
// pictures show the scene: sky, a lit ground fading into fog, coloured primitives,
// and the debug overlay drawn over them.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  std::array<int, 3> At(int x, int y) const {  // y from the top
    const unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

Picture load(const fs::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (data == nullptr) return picture;
  picture.rgba.assign(data, data + std::size_t(picture.width) * picture.height * 4);
  stbi_image_free(data);
  return picture;
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Where a world point lands on the demo camera's screen (at (0, 3, -9), pitched 15 degrees down, 50 degrees of
// vertical field of view), in pixels from the top left.
std::array<int, 2> project(float x, float y, float z) {
  const float pitch = 15.0f * 3.14159265f / 180.0f, tanHalf = std::tan(25.0f * 3.14159265f / 180.0f);
  float dy = y - 3, dz = z + 9;
  float forward = -dy * std::sin(pitch) + dz * std::cos(pitch);
  float up = dy * std::cos(pitch) + dz * std::sin(pitch);
  return {int(kWidth / 2.0f + x / forward / tanHalf * kHeight / 2.0f),
          int(kHeight / 2.0f - up / forward / tanHalf * kHeight / 2.0f)};
}

TEST(Demo, PlaysByDefaultAndItsPicturesShowALitFoggedScene) {
  TestSupport::TempFolder folder;
  fs::path pictures = folder.Path() / "pictures";
  std::string command = (fs::path(GAME_RUNTIME_DIR) / "game-client").string() + " --persistent " +
                        (folder.Path() / "persistent").string() + " --screen " + std::to_string(kWidth) + "x" +
                        std::to_string(kHeight) + " --frames 120 --fixed-dt 0.02 --unpaced --capture " +
                        pictures.string() + " --capture-every 60 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  Picture first = load(pictures / "frame-000060.png");
  Picture second = load(pictures / "frame-000120.png");
  ASSERT_EQ(first.width, kWidth) << output;
  ASSERT_EQ(second.width, kWidth) << output;

  const std::array<int, 3> fog{158, 178, 204};  // the scene's fog colour, also the sky's
  EXPECT_LE(distance(first.At(kWidth / 2, 2), fog), 6);

  // The ground near the camera: green, lit, not yet fogged.
  std::array<int, 3> near = first.At(150, kHeight - 3);
  EXPECT_GT(near[1], near[0] + 40);
  EXPECT_GT(near[1], near[2] + 40);
  EXPECT_GT(near[1], 120) << "lit";
  // The ground 20 units ahead has drifted towards the fog colour.
  auto [farX, farY] = project(8, 0, 11);
  std::array<int, 3> far = first.At(farX, farY);
  EXPECT_LT(distance(far, fog), distance(near, fog) * 3 / 4);
  EXPECT_GT(distance(far, fog), 6) << "still short of the fog's end";

  // The yellow capsule at its projected centre.
  auto [capsuleX, capsuleY] = project(1, 1, 0);
  std::array<int, 3> capsule = first.At(capsuleX, capsuleY);
  EXPECT_GT(capsule[0], capsule[2] + 80);
  EXPECT_GT(capsule[1], capsule[2] + 60);

  // The frame-rate overlay at the top-left: white glyphs on a dark band, drawn over the sky.
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 70; ++x) white += distance(second.At(x, y), {255, 255, 255}) < 60 ? 1 : 0;
  EXPECT_GT(white, 15) << "the overlay's text";
  EXPECT_LT(second.At(1, 1)[2], 150) << "the band behind the text";

  EXPECT_NE(first.rgba, second.rgba) << "the cube turns between the pictures";
}

}  // namespace
