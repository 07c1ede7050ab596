/*
 * Checks the asset path builders, byte mark removal, file saving, the surplus file listing and the
 * look-at angles of AssetUtility. Pure functions are run against tables of inputs and expected
 * results. Tests that touch the disk use a fixture that points the persistent data path and the
 * working directory, both shared by the whole process, into a temporary folder. They then compare
 * folder contents as well as file text, so that stray files are noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/FileSizeLimit.h"
#include "engine/device/Application.h"
#include "game/core/AssetUtility.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::Runtime::AssetUtility;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A fresh persistent data folder and working directory per test.
class AssetUtilityFiles : public testing::Test {
 protected:
  // The persistent folder and the working directory are siblings, so a file written relative to
  // the wrong one shows up as missing or extra.
  void SetUp() override {
    root_ = folder_.Path();
    persistent_ = root_ / "persistent";
    fs::create_directories(persistent_);
    Engine::Application::SetPersistentDataPath(persistent_.string());
    previousDirectory_ = fs::current_path();
    fs::create_directories(root_ / "work");
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // The process must leave the temporary folder before folder_ is destroyed, or later tests
    // would start in a directory that is gone.
    fs::current_path(previousDirectory_);
  }

  // Directory iteration has no fixed order, hence the sort. Subfolders are listed too, by name,
  // without going into them.
  std::vector<std::string> entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TestSupport::TempFolder folder_;
  fs::path root_, persistent_, previousDirectory_;
};

TEST(AssetUtility, PathTemplates) {
  using Op = std::string (*)(std::string_view);
  struct Case {
    // GetUIPath also has a form that writes into a buffer; this pointer type selects the one that
    // returns a string.
    Op op;
    const char* name;
    const char* expected;
  };
  // Whether a name brings its own extension depends on the function: sounds and textures do,
  // "op.mp4" gets ".bytes" on top, and a native UI path has neither the common prefix nor an
  // extension.
  const Case cases[] = {
      {&AssetUtility::GetModelsPath, "Hero/hero01", "Assets/Game/BuildResources/Models/Prefabs/Hero/hero01.prefab"},
      {&AssetUtility::GetEffectPath, "fx_hit", "Assets/Game/BuildResources/Effect/Prefabs/fx_hit.prefab"},
      {&AssetUtility::GetLuaScriptsPath, "ui.login", "Assets/Game/BuildResources/LuaScripts/ui.login.lua.bytes"},
      {&AssetUtility::GetUIPath, "Login", "Assets/Game/BuildResources/UI/Prefabs/Login.prefab"},
      {&AssetUtility::GetScenePath, "town", "Assets/Game/BuildResources/Scene/scene/town.unity"},
      {&AssetUtility::GetNativeUIPath, "loading_1000", "UI/Prefabs/loading_1000"},
      {&AssetUtility::GetDictionaryPath, "UIdictionary", "Assets/Game/BuildResources/Localization/UIdictionary.xml"},
      {&AssetUtility::GetSoundPath, "bgm/town.ogg", "Assets/Game/BuildResources/Sound/bgm/town.ogg"},
      {&AssetUtility::GetCameraPath, "MainCamera", "Assets/Game/BuildResources/Scene/Camera/MainCamera.prefab"},
      {&AssetUtility::GetLightPath, "Sun", "Assets/Game/BuildResources/Scene/Light/Sun.prefab"},
      {&AssetUtility::GetBehaviorPath, "skill_1", "Assets/Game/BuildResources/behavior/skill_1.asset"},
      {&AssetUtility::GetVideoPath, "op.mp4", "Assets/Game/BuildResources/Videos/op.mp4.bytes"},
      {&AssetUtility::GetTexturePath, "bg/sky.png", "Assets/Game/BuildResources/Textures/bg/sky.png"},
      {&AssetUtility::GetPortraitPath, "girl", "Assets/Game/BuildResources/Portrait/girl/girl.prefab"},
      // The slot is filled once per place in the template, never inside the name.
      {&AssetUtility::GetPortraitPath, "{0}", "Assets/Game/BuildResources/Portrait/{0}/{0}.prefab"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.name), c.expected) << c.name;
  EXPECT_EQ(AssetUtility::GetPreloadFileListPath(), "Assets/Game/BuildResources/prefilelist.bytes");
}

TEST(AssetUtility, UIPathWrittenOverABufferIsTheSamePath) {
  // The old content shares the prefix and, at 65 characters against 50 for the result, is longer,
  // so appending or a partial overwrite would leave visible remains.
  std::string path = "Assets/Game/BuildResources/left over from an earlier, longer path";
  AssetUtility::GetUIPath("Login", path);
  EXPECT_EQ(path, AssetUtility::GetUIPath("Login"));
  // An empty name is not rejected; the template is filled with nothing.
  AssetUtility::GetUIPath("", path);
  EXPECT_EQ(path, "Assets/Game/BuildResources/UI/Prefabs/.prefab");
}

TEST_F(AssetUtilityFiles, DeVideoPathIsUnderThePersistentFolder) {
  EXPECT_EQ(AssetUtility::GetDeVideoPath("op.mp4"), persistent_.string() + "/deVideos/op.mp4");
}

TEST(AssetUtility, CleanUTF8BomDropsTheMarkOnlyBeforeContent) {
  using Reflect::Bytes;
  struct Case {
    Bytes in, out;
  };
  // A mark that is the entire input stays, while one more byte after it is enough to have it
  // dropped. Two marks in a row lose just the first, and a mark that is cut short or not at the
  // start is ordinary content.
  const Case cases[] = {
      {{0xEF, 0xBB, 0xBF}, {0xEF, 0xBB, 0xBF}},
      {{0xEF, 0xBB, 0xBF, 0x41}, {0x41}},
      {{0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF}, {0xEF, 0xBB, 0xBF}},
      {{0x41, 0xEF, 0xBB, 0xBF}, {0x41, 0xEF, 0xBB, 0xBF}},
      {{0xEF, 0xBB, 0x41, 0x42}, {0xEF, 0xBB, 0x41, 0x42}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetUtility::CleanUTF8Bom(c.in), c.out);
}

TEST_F(AssetUtilityFiles, SaveFileReplacesTheWholeFileAndLeavesNoTemporary) {
  // The old text is longer than the new one, so a save that did not truncate would leave its tail
  // behind.
  writeFile(persistent_ / "notes.txt", "an older and much longer text");
  AssetUtility::SaveFile("notes.txt", "\xE6\x96\xB0 new");
  EXPECT_EQ(readFile(persistent_ / "notes.txt"), "\xE6\x96\xB0 new");
  EXPECT_EQ(entries(persistent_), std::vector<std::string>{"notes.txt"});

  // The subfolder is made first because SaveFile does not create it. Two dots inside a name are
  // not a step to the parent, and an empty text still produces a file.
  fs::create_directories(persistent_ / "logs");
  AssetUtility::SaveFile("logs/day..1.txt", "");
  EXPECT_TRUE(fs::exists(persistent_ / "logs" / "day..1.txt"));
}

TEST_F(AssetUtilityFiles, SaveFileSwapsTheFileSoAReaderKeepsTheOldText) {
  writeFile(persistent_ / "state.json", "old");
  // Opened before the save but read after it. The reader sees the old text only if the new one
  // went into a different file that then took over the name.
  std::ifstream reader(persistent_ / "state.json", std::ios::binary);
  AssetUtility::SaveFile("state.json", "new text");
  std::ostringstream seen;
  seen << reader.rdbuf();
  EXPECT_EQ(seen.str(), "old");
  EXPECT_EQ(readFile(persistent_ / "state.json"), "new text");
}

TEST_F(AssetUtilityFiles, SaveFileFailureKeepsTheOldFileAndReachesTheCaller) {
  writeFile(persistent_ / "state.json", "old");
  {
    // The 65536 characters cannot fit under a limit of 1024, so the write fails part way. The
    // block ends the limit before the checks that follow.
    TestSupport::FileSizeLimit full(1024);
    EXPECT_THROW(AssetUtility::SaveFile("state.json", std::string(64 * 1024, 'n')), std::runtime_error);
  }
  EXPECT_EQ(readFile(persistent_ / "state.json"), "old");
  EXPECT_EQ(entries(persistent_), std::vector<std::string>{"state.json"});  // no temporary behind

  // A missing folder is a runtime_error, unlike a refused name, which is an invalid_argument.
  EXPECT_THROW(AssetUtility::SaveFile("missing/state.json", "new"), std::runtime_error);
  EXPECT_FALSE(fs::exists(persistent_ / "missing"));
}

TEST_F(AssetUtilityFiles, SaveFileRefusesNamesThatLeaveThePersistentFolder) {
  // Backslashes and drive letters are refused as well as the slash forms. "a/../../x.txt" enters a
  // folder and climbs two, which would land in root_, where the last check looks. The explicit
  // length of 6 is needed to carry the NUL byte into the string.
  const std::string names[] = {
      "", "/tmp/x.txt", "\\x.txt", "C:\\x.txt", "..", "../x.txt", "a/../../x.txt", "a\\..\\..\\x.txt",
      std::string("a\0.txt", 6),
  };
  for (const std::string& name : names) {
    try {
      AssetUtility::SaveFile(name, "text");
      ADD_FAILURE() << "accepted '" << name << "'";
    } catch (const std::invalid_argument& e) {
      // rfind with position 0 can match just at the start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind("SaveFile: file name '", 0), 0u) << e.what();
    }
  }
  EXPECT_TRUE(entries(persistent_).empty());
  EXPECT_FALSE(fs::exists(root_ / "x.txt"));
}

TEST_F(AssetUtilityFiles, GetSurpluslListListsTheUnknownFilesAndWritesThem) {
  fs::path content = root_ / "content";
  for (const char* f : {"a.txt", "a.txt.meta", "sub/b.lua", "sub/b.lua.meta", "sub/c.bytes", "sub/deep/d.png"})
    writeFile(content / f, "x");
  // Known files are matched as text, so the base uses the same forward slashes as the expected
  // paths.
  std::string base = content.generic_string();
  std::vector<std::string> surplus =
      AssetUtility::GetSurpluslList(base, {base + "/sub/b.lua", base + "/not-there"}, "surplus.txt");
  // Of the six files, the two ".meta" ones are skipped and sub/b.lua is known, which leaves three.
  // The known entry that is not on disk has no effect.
  std::vector<std::string> expected = {base + "/a.txt", base + "/sub/c.bytes", base + "/sub/deep/d.png"};
  EXPECT_EQ(surplus, expected);
  // Lines are joined without a final newline, and the relative output name lands in the working
  // directory.
  EXPECT_EQ(readFile(root_ / "work" / "surplus.txt"), expected[0] + "\n" + expected[1] + "\n" + expected[2]);
  EXPECT_EQ(entries(root_ / "work"), std::vector<std::string>{"surplus.txt"});
}

// An output name that climbs out is an invalid_argument and a missing base folder a runtime_error;
// neither leaves an output file.
TEST_F(AssetUtilityFiles, GetSurpluslListErrors) {
  fs::create_directories(root_ / "content");
  EXPECT_THROW(AssetUtility::GetSurpluslList((root_ / "content").string(), {}, "../out.txt"), std::invalid_argument);
  EXPECT_THROW(AssetUtility::GetSurpluslList((root_ / "nowhere").string(), {}, "out.txt"), std::runtime_error);
  EXPECT_FALSE(fs::exists(root_ / "out.txt"));
  EXPECT_FALSE(fs::exists(root_ / "work" / "out.txt"));
}

// Degrees as the engine reports them, in [0, 360); compared on the circle.
void expectAngles(Engine::Vector3 actual, Engine::Vector3 expected) {
  for (int i = 0; i < 3; ++i) {
    // Takes the shorter way round the circle: 359.9995 against 0 differs by 359.9995, which folds
    // to 0.0005 and passes.
    float d = std::fmod(std::fabs(actual[i] - expected[i]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

TEST(AssetUtility, CalcAngleLooksAlongTheEngineAxes) {
  struct Case {
    Engine::Vector3 from, to, angles;
  };
  // Forward is +z. From {0, 2, 0} to {0, 0, 2} the view drops as far as it advances, giving 45
  // about x; looking up by the same slope is -45, reported as 315.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, {0, 0, 0}},
      {{1, 0, 1}, {3, 0, 1}, {0, 90, 0}},   // to the right: a positive turn about y
      {{0, 0, 0}, {-1, 0, 0}, {0, 270, 0}},
      {{0, 0, 0}, {0, 0, -2}, {0, 180, 0}},
      {{0, 0, 0}, {0, 1, 1}, {315, 0, 0}},  // upwards is a negative turn about x
      {{0, 2, 0}, {0, 0, 2}, {45, 0, 0}},
      {{4, 4, 4}, {4, 4, 4}, {0, 0, 0}},    // no direction: no turn
  };
  for (const Case& c : cases) expectAngles(AssetUtility::CalcAngle(c.from, c.to), c.angles);
}

}  // namespace
