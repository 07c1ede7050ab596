// SDL stays inside the window folder's sources: no header and no other
// source of the program includes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(WindowIsolation, OnlyTheWindowFoldersSourcesIncludeSdl) {
  const fs::path src = fs::path(GAME_SOURCE_DIR) / "src";
  const fs::path window = src / "engine" / "window";
  // Blanks may surround the hash and the keyword, and either an angle bracket or a quote may
  // follow, so "  # include <SDL.h>" matches. A line that begins with two slashes does not.
  const std::regex include(R"(^\s*#\s*include\s*[<"]SDL)");
  std::string offenders;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    // The parent must equal the window folder exactly, so a header there, or a .cpp in a
    // subfolder, is still reported.
    bool allowed = path.parent_path() == window && path.extension() == ".cpp";
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, include) && !allowed)
        offenders += path.lexically_relative(src).string() + ":" + std::to_string(number) + "\n";
  }
  EXPECT_EQ(offenders, "");
}
