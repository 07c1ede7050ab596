// EGL and GLES stay inside the render library: no other source, and none of
// its own headers, includes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(RenderIsolation, OnlyTheRenderLibrarysSourcesIncludeEglOrGles) {
  const fs::path src = fs::path(GAME_SOURCE_DIR) / "src";
  const fs::path render = src / "engine" / "render";
  const std::regex include(R"(^\s*#\s*include\s*[<"](EGL|GLES\d?|KHR)/)");
  std::string offenders;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    bool allowed = path.parent_path() == render && path.extension() == ".cpp";
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, include) && !allowed)
        offenders += path.lexically_relative(src).string() + ":" + std::to_string(number) + "\n";
  }
  EXPECT_EQ(offenders, "");
}
