// game-client --input: replayed touches, pointer, keys, sensors, focus and
// pause reach the scripts on the frames the replay names.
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

// Prints one line for each frame with a touch and nothing for a frame without one, so a test can
// read both what arrived and when it stopped. Each touch appears as finger:phase:x,y, and a frame
// with exactly two touches also gets the distance between them.
const char* kTouchScript = R"(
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

// The two pcall lines run while the script loads, so their error texts come before the first
// frame's output and do not stop the script. The held line leaves out the frame of the press, so
// one frame never prints both down and held.
const char* kPointerScript = R"(
local I = Engine.Input
local gyro = I.gyro
gyro.enabled = true
gyro.updateInterval = 0.2
print(pcall(I.GetTouch, 0))
print(pcall(I.GetAxis, 'Horizontal'))
function OnGameUpdate()
  local f = Engine.Time.frameCount
  local p = I.mousePosition
  if I.GetMouseButtonDown(0) then print(string.format('down %d at %.0f,%.0f', f, p.x, p.y)) end
  if I.GetMouseButton(0) and not I.GetMouseButtonDown(0) then print(string.format('held %d Mouse X %.1f', f, I.GetAxis('Mouse X'))) end
  if I.GetMouseButtonUp(0) then print('up', f) end
  local wheel = I.GetAxis('Mouse ScrollWheel')
  if wheel ~= 0 then print(string.format('wheel %d %.1f', f, wheel)) end
  if I.GetKeyDown('space') then print('space down', f, I.GetKey(Engine.KeyCode.Space)) end
  if I.GetKeyUp(Engine.KeyCode.Space) then print('space up', f) end
  local a = I.acceleration
  if a.x ~= 0 then print(string.format('tilt %d %.2f', f, a.x)) end
  local r = gyro.rotationRate
  if r.y ~= 0 then print(string.format('spin %d %.1f %s', f, r.y, tostring(gyro.attitude))) end
end
)";

// The pointerUp names no position, and frames 5 and 7 carry two events each, so several kinds of
// input have to arrive within one frame.
const char* kPointer = R"([
  {"frame": 3, "type": "pointerDown", "position": [100, 50]},
  {"frame": 4, "type": "pointerMove", "position": [130, 50]},
  {"frame": 5, "type": "pointerUp"},
  {"frame": 5, "type": "scroll", "delta": 2},
  {"frame": 6, "type": "keyDown", "key": "space"},
  {"frame": 7, "type": "keyUp", "key": "space"},
  {"frame": 7, "type": "acceleration", "value": [0.25, 0, -1]},
  {"frame": 8, "type": "gyro", "attitude": [0, 0.70710678, 0, 0.70710678], "rotationRate": [0, 1.5, 0]}
])";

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
  // Lays down what both scripts share. Each test then writes its own main.lua.bytes into the
  // folder made here, before it calls run.
  ClientInputReplay() {
    fs::create_directories(folder.Path() / "work" / "LuaScripts");
    write("work/LuaScripts/prefileList.bytes", "main.lua.bytes\n");
  }

  // The name is relative to the temporary folder, and its parent folder must exist already, since
  // ofstream creates only the file. The unnamed stream closes at the end of the statement, so the
  // text is on disk before the client starts.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder.Path() / name, std::ios::binary) << text;
  }

  // Runs from the temporary folder, so that a relative replay path is taken
  // from where the client was started and not from its --workdir.
  std::string run(const std::string& replay, int frames) {
    // A shell runs this line. The 2>&1 at its end merges the client's error messages into the
    // output that the tests search.
    std::string command = "cd " + folder.Path().string() + " && " +
                          (fs::path(GAME_RUNTIME_DIR) / "game-client").string() +
                          " --entry pc --workdir work --persistent persistent --screen 800x600 --input " + replay +
                          " --fixed-dt 0.02 --unpaced --frames " + std::to_string(frames) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // Reading goes on until fread returns 0 at the end of the output. It has to finish before
    // pclose, which would otherwise close the pipe on a client that is still writing.
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int status = pclose(pipe);
    // An exit code lies between 0 and 255, so -1 cannot be mistaken for one when the process did
    // not exit normally.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
  }

  // Other output may stand between the expected lines, but their order counts. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  void expectInOrder(const std::string& output, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
      std::size_t found = output.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << output;
      // Going past the whole match means that two equal expected lines need two separate
      // occurrences.
      at = found + line.size();
    }
  }

  TestSupport::TempFolder folder;
  int exitCode = -1;
};

// The distance goes 420-380=40, 440-360=80, 460-340=120. Frame 6 has no event in the replay, so
// both fingers must turn Stationary there by themselves and keep their places, and the touchEnd on
// frame 8 reports the last position.
TEST_F(ClientInputReplay, APinchFocusAndPauseReachTheScriptOnTheirFrames) {
  write("work/LuaScripts/main.lua.bytes", kTouchScript);
  write("pinch.json", kPinch);
  std::string output = run("pinch.json", 12);
  ASSERT_EQ(exitCode, 0) << output;
  // Phases: 0 Began, 1 Moved, 2 Stationary, 3 Ended.
  expectInOrder(output, {
      "frame 4 0:0:380,300 1:0:420,300 apart 40\n",
      "frame 5 0:1:360,300 1:1:440,300 apart 80\n",
      "frame 6 0:2:360,300 1:2:440,300 apart 80\n",
      "frame 7 0:1:340,300 1:1:460,300 apart 120\n",
      "frame 8 0:3:340,300 1:3:460,300 apart 120\n",
      "focus\tfalse\t9\n",
      "pause\ttrue\t10\n",
      "pause\tfalse\t11\n",
      "focus\ttrue\t11\n",
  });
  // Fingers lifted on frame 8 must be gone on frame 9. One that lingered would make touchCount
  // nonzero and print a line.
  EXPECT_EQ(output.find("frame 9 "), std::string::npos) << output;
}

TEST_F(ClientInputReplay, PointerWheelKeysAndSensorsReachTheScriptOnTheirFrames) {
  write("work/LuaScripts/main.lua.bytes", kPointerScript);
  write("mouse.json", kPointer);
  std::string output = run("mouse.json", 9);
  ASSERT_EQ(exitCode, 0) << output;
  // The axes are scaled to a tenth: the move from 100 to 130 is 30 pixels and reads 3.0, and a
  // scroll of 2 reads 0.2. Tabs appear where the script gives print several values, spaces where
  // it formats one string.
  expectInOrder(output, {
      "false\ttouch 0 of 0\n",
      "false\tinput axis 'Horizontal' is not set up\n",
      "down 3 at 100,50\n",
      "held 4 Mouse X 3.0\n",
      "up\t5\n",
      "wheel 5 0.2\n",
      "space down\t6\ttrue\n",
      "space up\t7\n",
      "tilt 7 0.25\n",
      "spin 8 1.5 (0.00000, 0.70711, 0.00000, 0.70711)\n",
  });
  EXPECT_EQ(output.find("held 5"), std::string::npos) << output;
}

TEST_F(ClientInputReplay, ABadReplayStopsTheClientBeforeItStarts) {
  write("work/LuaScripts/main.lua.bytes", kTouchScript);
  // The move comes without a touchBegin for finger 1, so the replay contradicts itself at its
  // first entry, which the message calls [0].
  write("bad.json", R"([{"frame": 2, "type": "touchMove", "finger": 1, "position": [0, 0]}])");
  std::string output = run("bad.json", 3);
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(output.find("bad.json: [0]: finger 1 is not down"), std::string::npos) << output;
  EXPECT_EQ(output.find("fn: main"), std::string::npos) << output;

  // This file was never written. The client answers 2 here and 1 for a file whose content it
  // refuses, and run overwrites exitCode, so each run is checked before the next.
  output = run("missing.json", 3);
  EXPECT_EQ(exitCode, 2);
  EXPECT_NE(output.find("--input"), std::string::npos) << output;
}

}  // namespace
