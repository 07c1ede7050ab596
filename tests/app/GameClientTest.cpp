// Runs the real game-client executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int exitCode;
  std::string output;
};

// exe goes to the shell as it is, so callers can put an environment variable or a cd in front of
// the client's path.
Result run(const std::string& exe, const std::string& args) {
  std::string command = exe + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  // -1 when the client was ended by a signal, so that cannot pass for a clean exit.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

const fs::path kClient = fs::path(GAME_RUNTIME_DIR) / "game-client";

class GameClient : public testing::Test {
 protected:
  // A copy of the client beside its configuration and a start scene of our own.
  fs::path ClientWithStartScene(const std::string& scene) {
    fs::path dir = temp_ / "app";
    fs::create_directories(dir / "resources/Assets/Game");
    // copy_file throws when the target exists, so a test can call this only once.
    fs::copy_file(kClient, dir / "game-client");
    fs::copy(fs::path(GAME_RUNTIME_DIR) / "config", dir / "config", fs::copy_options::recursive);
    // An empty text leaves the file out, which is how ReportsAMissingStartScene gets its case.
    if (!scene.empty()) std::ofstream(dir / "resources/Assets/Game/Start.unity") << scene;
    return dir / "game-client";
  }

  std::string Args(const std::string& extra) {
    return "--persistent " + (temp_ / "persistent").string() + " " + extra;
  }

  TestSupport::TempFolder folder_;
  // Bound to folder_, so it has to be declared after it.
  const fs::path& temp_ = folder_.Path();
};

TEST_F(GameClient, RunsTheStartSceneForTheGivenFramesAndExitsCleanly) {
  Result r = run(kClient, Args("--frames 30 --fixed-dt 0.02 --unpaced"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Mesa finds no driver in an empty driver folder, so no context can be made.
TEST_F(GameClient, WithoutAContextItSaysSoAndFailsUnlessRenderingIsOff) {
  // Set in front of the command, the variable holds for that one client run. The trailing space
  // separates it from the path.
  std::string noDriver = "LIBGL_DRIVERS_PATH=" + (temp_ / "no-drivers").string() + " ";
  Result r = run(noDriver + kClient.string(), Args("--frames 3 --fixed-dt 0.02 --unpaced"));
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("game-client: cannot create an OpenGL ES 3 context: "), std::string::npos) << r.output;

  // The same empty driver folder again, so the only difference is --no-render: success shows that
  // this mode needs no context.
  r = run(noDriver + kClient.string(), Args("--frames 3 --fixed-dt 0.02 --unpaced --no-render"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("OpenGL ES"), std::string::npos) << r.output;
}

TEST_F(GameClient, RefusesBadArguments) {
  for (const std::string args : {"--screen 12", "--frames -3", "--platform Amiga", "--no-such-option"}) {
    Result r = run(kClient, Args(args));
    EXPECT_NE(r.exitCode, 0) << args;
    EXPECT_NE(r.output.find("game-client:"), std::string::npos) << args << ": " << r.output;
  }
}

TEST_F(GameClient, TakesARelativeConfigurationFromWhereItStartedNotFromItsWorkdir) {
  fs::create_directories(temp_ / "work");
  // client.json lies beside work, not in it. If the client resolved the path after switching to
  // its workdir, it would look for work/client.json, which does not exist.
  fs::copy_file(fs::path(GAME_RUNTIME_DIR) / "config" / "client.json", temp_ / "client.json");
  Result r = run("cd " + temp_.string() + " && " + kClient.string(),
                 Args("--config client.json --workdir work --frames 2 --fixed-dt 0.02 --unpaced"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameClient, NamesTheFileAndFieldOfACorruptStartScene) {
  // The scene is valid JSON; only the text "fast" for m_GameSpeed is wrong, so the error must come
  // from reading that field.
  fs::path client = ClientWithStartScene(
      R"({"name":"Start","objects":[{"name":"Base","components":[{"type":"Framework.BaseComponent","fields":{"m_GameSpeed":"fast"}}]}]})");
  Result r = run(client, Args("--frames 3 --unpaced --fixed-dt 0.02"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Start.unity"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("m_GameSpeed"), std::string::npos) << r.output;
}

// Deep nesting once overflowed the stack before any corrupt-file handling ran.
TEST_F(GameClient, StartsPastADeeplyNestedSettingFileAndNamesADeeplyNestedStartScene) {
  // The stream below does not create folders, so this one must exist first.
  fs::create_directories(temp_ / "persistent");
  std::ofstream(temp_ / "persistent" / "GameFrameworkSetting.json") << std::string(200000, '[');
  Result r = run(kClient, Args("--frames 10 --fixed-dt 0.02 --unpaced"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The brackets at offsets 0 to 511 open 512 levels; the one at offset 512 would open the 513th,
  // which is where the parser gives up.
  EXPECT_NE(r.output.find("is corrupt (invalid JSON at offset 512: nesting deeper than 512 levels)"), std::string::npos)
      << r.output;
  EXPECT_TRUE(fs::exists(temp_ / "persistent" / "GameFrameworkSetting.json.corrupt"));

  // The same text as a start scene must end the run, while as a setting file it was only set
  // aside.
  fs::path client = ClientWithStartScene(std::string(200000, '['));
  r = run(client, Args("--frames 3 --unpaced --fixed-dt 0.02"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Start.unity: invalid JSON at offset 512: nesting deeper than 512 levels"), std::string::npos)
      << r.output;
}

TEST_F(GameClient, ReportsAMissingStartScene) {
  fs::path client = ClientWithStartScene("");
  Result r = run(client, Args("--frames 3 --unpaced --fixed-dt 0.02"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot read the start scene Assets/Game/Start.unity"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// The width and height a PNG's header gives.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each, so
  // the width is at 16 and the height at 20. A missing or shorter file fails the read and gives
  // 0x0.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  // PNG numbers are big-endian: bytes 0, 0, 0, 8 give 8.
  auto word = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {word(16), word(20)};
}

}  // namespace

TEST_F(GameClient, CapturesTheScreenOfEveryNthFrame) {
  fs::path client = ClientWithStartScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "components": [{"type": "Engine.Camera", "fields": {"backgroundColor": [1, 0, 0, 1]}}]}]})");
  fs::path pictures = temp_ / "pictures";
  Result r = run(client, Args("--frames 5 --fixed-dt 0.02 --unpaced --screen 8x6 --capture " + pictures.string() +
                              " --capture-every 2"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so sort before comparing.
  std::sort(names.begin(), names.end());
  // Of frames 1 to 5, every second one is 2 and 4; the exact comparison also rules out extra
  // pictures.
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000002.png", "frame-000004.png"}));
  EXPECT_EQ(pngSize(pictures / "frame-000002.png"), (std::pair{8, 6}));

  // With rendering off there is no screen to capture, so the client must refuse the pair and name
  // --capture.
  r = run(client, Args("--frames 1 --no-render --capture " + pictures.string()));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("--capture"), std::string::npos) << r.output;
}
