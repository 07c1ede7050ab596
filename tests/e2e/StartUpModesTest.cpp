// Whole runs of game-client through the start-up chain: a content folder in editor mode, a pack made by
// game-tool pack in package mode; each reaches the main script's first frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/GameToolProcess.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace startup_modes_test {

// helper_text is set only by the second script, so the printed line shows that require found it as
// well. Quit in the first update is what ends a successful run.
constexpr const char* kMain = R"(
require('helper')
function OnGameUpdate()
  print('first frame of main: ' .. helper_text .. ', version ' .. tostring(Game.Runtime.ClientApp.Version))
  Engine.Application.Quit()
end
)";

// The exit code stays -1 when the client did not exit normally, so it cannot be taken for a real
// result.
struct ClientRun {
  int exitCode = -1;
  std::string output;
};

// Unpaced runs end on the main script's quit; a paced one runs its frames in wall-clock time, for what
// arrives from worker threads.
ClientRun runClient(const std::string& options, bool paced = false) {
  // The --unpaced flag carries its own trailing space, so the caller's options stay a separate
  // word with or without it.
  const std::string command = (fs::path(GAME_RUNTIME_DIR) / "game-client").string() + " --no-render --fixed-dt 0.02 " +
                              (paced ? "" : "--unpaced ") + options + " 2>&1";
  ClientRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  // pclose waits for the client and returns a wait status, which has to be unpacked before it can
  // be compared with an exit code.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Creates the missing folders first, then writes in binary so that the CR/LF in the preload list
// reaches the file unchanged.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A content folder: the preload list (CR/LF line ends) naming the two scripts.
fs::path writeContent(const fs::path& root) {
  const fs::path scripts = root / "Assets/Game/BuildResources/LuaScripts";
  // The entries are paths from the content root, not from the folder that holds the list.
  writeText(root / "Assets/Game/BuildResources/prefilelist.bytes",
            "Assets/Game/BuildResources/LuaScripts/main.lua.bytes\r\n"
            "Assets/Game/BuildResources/LuaScripts/helper.lua.bytes\r\n");
  writeText(scripts / "main.lua.bytes", kMain);
  writeText(scripts / "helper.lua.bytes", "helper_text = 'helper loaded'\n");
  return root;
}

TEST(StartUpModes, EditorModeRunsTheContentFolderToTheMainScript) {
  TestSupport::TempFolder temp;
  const fs::path content = writeContent(temp.Path() / "content");
  // The frame count is only an upper bound, so a run that never reaches the main script still ends
  // and fails on its output.
  ClientRun run = runClient("--mode editor --content " + content.string() + " --persistent " +
                            (temp.Path() / "persistent").string() + " --frames 100000");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("first frame of main: helper loaded, version 1_0_3"), std::string::npos) << run.output;
}

TEST(StartUpModes, PackageModeRunsAShippedPackWithEncryptedScripts) {
  TestSupport::TempFolder temp;
  const fs::path content = writeContent(temp.Path() / "content");
  const fs::path pack = temp.Path() / "pack";
  // XDG_CONFIG_HOME points into the temp folder, so the tool does not depend on the configuration
  // of the user running the test.
  TestSupport::ToolRun packed = TestSupport::GameToolProcess::Run(
      {"pack", content.string(), pack.string()}, temp.Path() / "pack-errors",
      {"XDG_CONFIG_HOME=" + (temp.Path() / "config").string()});
  // Without a pack the client run below would say nothing about package mode, so these two checks
  // stop the test.
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  ASSERT_TRUE(fs::exists(pack / "resources.pack"));

  ClientRun run = runClient("--mode package --content " + pack.string() + " --persistent " +
                            (temp.Path() / "persistent").string() + " --frames 100000");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("first frame of main: helper loaded, version 1_0_3"), std::string::npos) << run.output;

  // The same run without the pack cannot read its resources: it asks to try again instead of pretending.
  ClientRun missing = runClient("--mode package --content " + content.string() + " --persistent " +
                                (temp.Path() / "persistent").string() + " --frames 25",
                                /*paced=*/true);
  // This run was given the loose content folder, which has no resources.pack. It shares the
  // persistent folder with the successful run, so anything left there must not stand in for the
  // pack either.
  EXPECT_EQ(missing.output.find("first frame of main"), std::string::npos) << missing.output;
  EXPECT_NE(missing.output.find("ProcedurePackageMode: "), std::string::npos) << missing.output;
}

TEST(StartUpModes, TheModeOptionsAreChecked) {
  TestSupport::TempFolder temp;
  struct Case {
    std::string options, named;
  };
  // Each row pairs options that must be refused with the option the message has to name: unknown
  // values, --content without a mode, --mode together with --entry, and a content folder that does
  // not exist.
  for (const Case& c : {Case{"--mode fast", "--mode"}, Case{"--reachability wifi", "--reachability"},
                        Case{"--content " + temp.Path().string(), "--content"},
                        Case{"--mode editor --entry pc", "--mode"},
                        Case{"--mode editor --content " + (temp.Path() / "none").string(), "--content"}}) {
    ClientRun run = runClient(c.options + " --frames 1");
    // Code 2 sets a refused command line apart from a normal run's 0 and from the -1 of a crash.
    // The options are printed on failure because all rows share these lines.
    EXPECT_EQ(run.exitCode, 2) << c.options << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.options << "\n" << run.output;
  }
}

TEST(StartUpModes, WithoutNetworkTheRunWaitsAtTheLaunchBox) {
  TestSupport::TempFolder temp;
  const fs::path content = writeContent(temp.Path() / "content");
  // The main script is never reached here, so nothing calls Quit and the limit of 200 frames ends
  // the run, still with exit code 0.
  ClientRun run = runClient("--mode editor --content " + content.string() + " --reachability none --frames 200");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("first frame of main"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("requestCode"), std::string::npos) << "the SDK is not asked: " << run.output;
  // The counterpart: with the same content and only the reachability changed, the main script
  // runs, so the wait above comes from the missing network and not from the content.
  ClientRun carrier = runClient("--mode editor --content " + content.string() + " --reachability carrier --frames 100000");
  EXPECT_NE(carrier.output.find("first frame of main"), std::string::npos) << carrier.output;
}

}  // namespace startup_modes_test
