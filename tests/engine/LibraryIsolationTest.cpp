// Each platform library stays inside the sources of the folder that wraps it:
// no header, and no source elsewhere in the program, includes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Wrapped {
  const char* library;
  const char* folder;  // below src/
  const char* include;
};

// Scans every regular file below src/ once per library and collects the include lines found
// outside the permitted sources.
TEST(LibraryIsolation, OnlyTheWrappingFoldersSourcesIncludeTheirLibrary) {
  const Wrapped cases[] = {
      {"EGL and GLES", "engine/render", R"(^\s*#\s*include\s*[<"](EGL|GLES\d?|KHR)/)"},
      {"SDL", "engine/window", R"(^\s*#\s*include\s*[<"]SDL)"},
      {"FreeType", "engine/text", R"(^\s*#\s*include\s*[<"](ft2build\.h|freetype/))"},
      {"Bullet", "engine/collision", R"(^\s*#\s*include\s*[<"](bt[A-Z]\w*\.h|bullet/|BulletCollision/|LinearMath/))"},
      {"Recast and Detour", "engine/navmesh",
       R"(^\s*#\s*include\s*[<"](Recast\w*\.h|Detour\w*\.h|recastnavigation/))"},
      {"OpenAL", "engine/mixer", R"(^\s*#\s*include\s*[<"](AL|OpenAL)/)"},
      {"FFmpeg", "engine/decode", R"(^\s*#\s*include\s*[<"](libavformat|libavcodec|libavutil|libswscale|libswresample)/)"},
  };
  const fs::path src = fs::path(GAME_SOURCE_DIR) / "src";
  for (const Wrapped& c : cases) {
    SCOPED_TRACE(c.library);
    const fs::path folder = src / c.folder;
    // Each line is searched on its own, so ^ means the start of that line; `#include
    // <GLES3/gl3.h>` matches through GLES\d? and the slash.
    const std::regex include(c.include);
    std::string offenders;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
      if (!entry.is_regular_file()) continue;
      const fs::path& path = entry.path();
      // Only .cpp files directly in the folder pass: a header there, or a source in a subfolder of
      // it, counts as an offender.
      bool allowed = path.parent_path() == folder && path.extension() == ".cpp";
      std::ifstream in(path);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        if (std::regex_search(line, include) && !allowed)
          offenders += path.lexically_relative(src).string() + ":" + std::to_string(number) + "\n";
    }
    // Comparing text instead of a flag makes a failure print every offending path and line number
    // at once.
    EXPECT_EQ(offenders, "");
  }
}

}  // namespace
