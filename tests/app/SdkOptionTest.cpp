// game-client --platform Android --sdk-free-space: the platform SDK as a desktop run simulates it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Both calls are made while the script loads, and the answers are printed from callbacks. The
// brackets make an empty answer visible as [], and joining with .. requires that code and data are
// not nil.
constexpr const char* kSdkScript = R"(
local sdk = OrvoSDK.OrvoSdkHelper.GetInstance()
sdk:Init('2', 'key', function(code) print('init answered ' .. code) end)
sdk:Execute('GetFreeDiskSpace', function(code, data) print('free space answered ' .. code .. ' [' .. data .. ']') end)
)";

struct SdkRun {
  int exitCode = -1;
  std::string output;
};

// Makes a complete work folder, runs the client in it for four frames and returns what it printed.
// The folder need not exist, as create_directories makes its parents too.
SdkRun runWithSdk(const fs::path& workdir, const std::string& options) {
  fs::create_directories(workdir / "LuaScripts");
  std::ofstream(workdir / "LuaScripts" / "main.lua.bytes", std::ios::binary) << kSdkScript;
  std::ofstream(workdir / "LuaScripts" / "prefileList.bytes", std::ios::binary) << "main.lua.bytes\n";
  // The options go into the shell line unquoted, so one string can hold several of them, separated
  // by spaces.
  std::string command = (fs::path(GAME_RUNTIME_DIR) / "game-client").string() + " --entry pc --workdir " +
                        workdir.string() + " --persistent " + (workdir / "persistent").string() +
                        " --no-render --fixed-dt 0.02 --unpaced --frames 4 " + options + " 2>&1";
  SdkRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  // pclose waits for the process to end. The output has been read to its end by then, so nothing
  // is cut off.
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Each run has its own subfolder, so persistent data from one cannot affect the next.
TEST(SdkOption, TheSimulatedSdkAnswersWithTheGivenFreeSpaceOnAndroidOnly) {
  TestSupport::TempFolder folder;
  SdkRun android = runWithSdk(folder.Path() / "android", "--platform Android --sdk-free-space 6291455");
  EXPECT_EQ(android.exitCode, 0) << android.output;
  EXPECT_NE(android.output.find("free space answered 0 [6291455]"), std::string::npos) << android.output;
  EXPECT_NE(android.output.find("init answered 0"), std::string::npos) << android.output;

  // The same option on another platform: Init still answers 0, but the free space query answers -1
  // with empty data, although a size was given.
  SdkRun desktop = runWithSdk(folder.Path() / "desktop", "--platform LinuxPlayer --sdk-free-space 6291455");
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  EXPECT_NE(desktop.output.find("init answered 0"), std::string::npos) << desktop.output;
  EXPECT_NE(desktop.output.find("free space answered -1 []"), std::string::npos) << desktop.output;

  // A negative size must be refused. Only a nonzero exit code is required, along with a message
  // that names the option.
  SdkRun refused = runWithSdk(folder.Path() / "refused", "--sdk-free-space -5");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.output.find("--sdk-free-space"), std::string::npos) << refused.output;
}

}  // namespace
