// game-client --entry pc: plain scripts from the working directory, run by the real client.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  std::map<std::string, std::string> scripts;  // path below LuaScripts/ -> source
  std::string list;                            // prefileList.bytes
  int frames;
  int exitCode;
  std::vector<std::string> output;  // each must appear, in this order
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would be dumped as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string runClient(const fs::path& workdir, int frames, int& exitCode) {
  std::string command = (fs::path(GAME_RUNTIME_DIR) / "game-client").string() + " --entry pc --workdir " +
                        workdir.string() + " --persistent " + (workdir / "persistent").string() +
                        " --fixed-dt 0.02 --unpaced --frames " + std::to_string(frames) + " 2>&1";
  // 2>&1 in the command sends the error stream down the same pipe, so the cases can look for
  // script errors and prints alike. The pipe is read to its end before pclose, which keeps the
  // client from stalling on a full pipe.
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  // -1 stands for a client that did not exit by itself, for example one ended by a signal.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

class DesktopEntry : public testing::TestWithParam<Case> {};

TEST_P(DesktopEntry, RunsTheScriptsOfTheWorkingDirectory) {
  const Case& c = GetParam();
  TestSupport::TempFolder folder;
  const fs::path& workdir = folder.Path();
  for (const auto& [path, source] : c.scripts) {
    // A script path may have folders, such as ui/login.lua.bytes. This is also what creates
    // LuaScripts for the list written below, so a case needs at least one script.
    fs::create_directories((workdir / "LuaScripts" / path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // client starts. Binary mode keeps line ends as the case gives them.
    std::ofstream(workdir / "LuaScripts" / path, std::ios::binary) << source;
  }
  std::ofstream(workdir / "LuaScripts" / "prefileList.bytes", std::ios::binary) << c.list;

  int exitCode = 0;
  std::string output = runClient(workdir, c.frames, exitCode);
  EXPECT_EQ(exitCode, c.exitCode) << output;
  std::size_t at = 0;
  for (const std::string& expected : c.output) {
    // Each search starts behind the previous match, so the texts must come in order and one piece
    // of output cannot serve two of them. ASSERT stops at the first miss, since npos would spoil
    // the next start.
    std::size_t found = output.find(expected, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << expected << "\n" << output;
    at = found + expected.size();
  }
}

const char* kLogin = "return { hello = function() return 'hi from login' end }\n";

// Errors while the main module loads expect exit code 1; an error in OnGameUpdate, one caught by
// pcall or a bad line in the list expects 0. The numbers in messages are script lines: t.x = 1 is
// the third line of its source, hence main:3. The two timers both expect id 1, so Add and
// AddUnscaled number theirs separately. Case names become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DesktopEntry,
    testing::Values(
        Case{"BackslashPath",
             {{"main.lua.bytes", "print(require('ui.login').hello())\n"}, {"ui/login.lua.bytes", kLogin}},
             "main.lua.bytes\r\nui\\login.lua.bytes\n",
             5,
             0,
             {"fn: main", "fn: ui.login", "hi from login"}},
        Case{"NoGameUpdate", {{"main.lua.bytes", "print('main without update')\n"}}, "main.lua.bytes\n", 10, 0,
             {"main without update"}},
        Case{"FailingGameUpdateIsCalledAgain",
             {{"main.lua.bytes", "local n = 0\nfunction OnGameUpdate(e, r) n = n + 1; error('update ' .. n) end\n"}},
             "main.lua.bytes\n",
             6,
             0,
             {"main:2: update 1", "in function 'OnGameUpdate'", "main:2: update 2", "main:2: update 3"}},
        Case{"TimersFireWithTheirIds",
             {{"main.lua.bytes",
               "local t = Game.Runtime.ClientApp.Timer\n"
               "local a = t:Add(20, 0, function(id) print('timer fired', id) end)\n"
               "local b = t:AddUnscaled(40, 0, function(id) print('unscaled fired', id) end)\n"
               "print('added', a, b)\n"}},
             "main.lua.bytes\n",
             10,
             0,
             {"added\t1\t1", "timer fired\t1", "unscaled fired\t1"}},
        Case{"MainModuleThatFailsEndsTheRun",
             {{"main.lua.bytes", "print('before')\nlocal t = nil\nt.x = 1\n"}},
             "main.lua.bytes\n",
             10,
             1,
             {"before", "main:3: attempt to index a nil value", "stack traceback"}},
        Case{"SyntaxErrorNamesTheModule", {{"main.lua.bytes", "function (\n"}}, "main.lua.bytes\n", 10, 1,
             {"main:1:"}},
        Case{"MissingModule", {{"main.lua.bytes", "require('ui.nothere')\n"}}, "main.lua.bytes\n", 10, 1,
             {"fn: ui.nothere", "module 'ui.nothere' not found"}},
        Case{"WrongArgumentIsAScriptError",
             {{"main.lua.bytes",
               "local ok, err = pcall(function() return Game.Runtime.ClientApp.Timer:Add('soon', 0, print) end)\n"
               "print('caught', ok, err)\n"}},
             "main.lua.bytes\n",
             5,
             0,
             {"caught\tfalse", "bad argument #1 to 'Add'"}},
        Case{"UnreadableListedFileIsReportedAndSkipped",
             {{"main.lua.bytes", "print('main still runs')\n"}},
             "missing.lua.bytes\n../outside.lua.bytes\nC:outside.lua.bytes\n.\nmain.lua.bytes\n",
             5,
             0,
             {"cannot read script", "missing.lua.bytes", "refused script path '../outside.lua.bytes'",
              "refused script path 'C:outside.lua.bytes': it is an absolute path",
              "refused script path '.': it has an empty or \".\" part", "main still runs"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
