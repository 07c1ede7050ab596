// game-client --input: a replayed pinch, focus and pause reach the scripts on
// the frames the replay names.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const char* kMain = R"(
function OnGameUpdate(e, r)
  local n = Engine.Input.touchCount
  if n == 0 then return end
  local line = 'frame ' .. Engine.Time.frameCount
  for i = 0, n - 1 do
    local t = Engine.Input.GetTouch(i)
    line = line .. string.format(' %d:%d:%.0f,%.0f', t.fingerId, t.phase, t.position.x, t.position.y)
  end
  if n == 2 then
    local a, b = Engine.Input.GetTouch(0).position, Engine.Input.GetTouch(1).position
    line = line .. string.format(' apart %.0f', Engine.Vector2.Distance(a, b))
  end
  print(line)
end
function OnApplicationFocus(f) print('focus', f, Engine.Time.frameCount) end
function OnApplicationPause(p) print('pause', p, Engine.Time.frameCount) end
)";

// Two fingers move apart by 20 pixels each on frames 5 and 7, in an 800x600 screen.
const char* kPinch = R"([
  {"frame": 4, "type": "touchBegin", "finger": 0, "position": [380, 300]},
  {"frame": 4, "type": "touchBegin", "finger": 1, "position": [420, 300]},
  {"frame": 5, "type": "touchMove", "finger": 0, "position": [360, 300]},
  {"frame": 5, "type": "touchMove", "finger": 1, "position": [440, 300]},
  {"frame": 7, "type": "touchMove", "finger": 0, "position": [340, 300]},
  {"frame": 7, "type": "touchMove", "finger": 1, "position": [460, 300]},
  {"frame": 8, "type": "touchEnd", "finger": 0},
  {"frame": 8, "type": "touchEnd", "finger": 1},
  {"frame": 9, "type": "focus", "value": false},
  {"frame": 10, "type": "pause", "value": true},
  {"frame": 11, "type": "pause", "value": false},
  {"frame": 11, "type": "focus", "value": true}
])";

class ClientInputReplay : public testing::Test {
 protected:
  ClientInputReplay() {
    fs::create_directories(folder.Path() / "work" / "LuaScripts");
    write("work/LuaScripts/main.lua.bytes", kMain);
    write("work/LuaScripts/prefileList.bytes", "main.lua.bytes\n");
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder.Path() / name, std::ios::binary) << text;
  }

  // Runs from the temporary folder, so that a relative replay path is taken
  // from where the client was started and not from its --workdir.
  std::string run(const std::string& replay, int frames) {
    std::string command = "cd " + folder.Path().string() + " && " +
                          (fs::path(GAME_RUNTIME_DIR) / "game-client").string() +
                          " --entry pc --workdir work --persistent persistent --screen 800x600 --input " + replay +
                          " --fixed-dt 0.02 --unpaced --frames " + std::to_string(frames) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
  }

  TestSupport::TempFolder folder;
  int exitCode = -1;
};

TEST_F(ClientInputReplay, APinchFocusAndPauseReachTheScriptOnTheirFrames) {
  write("pinch.json", kPinch);
  std::string output = run("pinch.json", 12);
  ASSERT_EQ(exitCode, 0) << output;
  // Phases: 0 Began, 1 Moved, 2 Stationary, 3 Ended.
  const std::vector<std::string> expected = {
      "frame 4 0:0:380,300 1:0:420,300 apart 40\n",
      "frame 5 0:1:360,300 1:1:440,300 apart 80\n",
      "frame 6 0:2:360,300 1:2:440,300 apart 80\n",
      "frame 7 0:1:340,300 1:1:460,300 apart 120\n",
      "frame 8 0:3:340,300 1:3:460,300 apart 120\n",
      "focus\tfalse\t9\n",
      "pause\ttrue\t10\n",
      "pause\tfalse\t11\n",
      "focus\ttrue\t11\n",
  };
  std::size_t at = 0;
  for (const std::string& line : expected) {
    std::size_t found = output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << output;
    at = found + line.size();
  }
  EXPECT_EQ(output.find("frame 9 "), std::string::npos) << output;
}

TEST_F(ClientInputReplay, ABadReplayStopsTheClientBeforeItStarts) {
  write("bad.json", R"([{"frame": 2, "type": "touchMove", "finger": 1, "position": [0, 0]}])");
  std::string output = run("bad.json", 3);
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(output.find("bad.json: [0]: finger 1 is not down"), std::string::npos) << output;
  EXPECT_EQ(output.find("fn: main"), std::string::npos) << output;
}

}  // namespace
