// game-client: a script draws an FPS-like button in the GUI pass, a replayed
// click reaches it once, and its hidden, not-saved object outlives a scene load.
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

// The handler prints the frame in which Button returns true, so the test can tell which release
// counted. The scene is loaded in frame 6, after the last replayed event in frame 5.
const char* kScript = R"(
local keeper = Engine.GameObject('keeper')
keeper.hideFlags = Engine.HideFlags.HideAndDontSave
print('id', keeper:GetInstanceID() > 0, keeper.hideFlags == Engine.HideFlags.HideAndDontSave)
print('debug build', Engine.Debug.isDebugBuild)
local size = {Engine.GUILayout.Width(140), Engine.GUILayout.Height(40)}
Engine.GUI.AddHandler(function()
  if Engine.GUILayout.Button('<color=#ffffffff><b>FPS: 50.00</b></color>', size) then
    print('clicked', Engine.Time.frameCount)
  end
end)
function OnGameUpdate()
  if Engine.Time.frameCount == 6 then
    Engine.SceneManager.LoadScene('Other.unity')
    local roots = #Engine.SceneManager.GetActiveScene():GetRootGameObjects()
    print('after load', Engine.Object.IsNull(keeper), keeper.name, 'roots', roots)
  end
end
)";

// The button covers rows 0..39 from the top of the 320x240 screen: y 200..239 from the bottom.
const char* kClicks = R"([
  {"frame": 2, "type": "pointerDown", "position": [20, 220]},
  {"frame": 3, "type": "pointerUp"},
  {"frame": 4, "type": "pointerDown", "position": [200, 220]},
  {"frame": 5, "type": "pointerMove", "position": [20, 220]},
  {"frame": 5, "type": "pointerUp"}
])";

TEST(ClientGUI, AScriptButtonIsClickedOnceAndAHiddenNotSavedObjectSurvivesALoad) {
  TestSupport::TempFolder folder;
  fs::create_directories(folder.Path() / "work" / "LuaScripts");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.Path() / name, std::ios::binary) << text;
  };
  write("work/LuaScripts/prefileList.bytes", "main.lua.bytes\n");
  write("work/LuaScripts/main.lua.bytes", kScript);
  // One object in the scene, so the expected root count of 1 also shows that keeper is not among
  // the roots.
  write("work/Other.unity", R"({"name": "Other", "objects": [{"name": "only"}]})");
  write("clicks.json", kClicks);
  // The client starts inside work, so "." is the folder with the scripts and ../ reaches the
  // clicks and the persistent folder beside it. Eight frames leave room for the load in frame 6.
  std::string command = "cd " + (folder.Path() / "work").string() + " && " +
                        (fs::path(GAME_RUNTIME_DIR) / "game-client").string() +
                        " --entry pc --workdir . --persistent ../persistent --screen 320x240 --input ../clicks.json"
                        " --fixed-dt 0.02 --unpaced --frames 8 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("id\ttrue\ttrue\n"), std::string::npos) << output;
  EXPECT_NE(output.find("debug build\tfalse\n"), std::string::npos) << output;
  // Pressed at x 20 in frame 2 and released in frame 3, within the 140 wide button: the click
  // belongs to the frame of the release.
  EXPECT_NE(output.find("clicked\t3\n"), std::string::npos) << output;
  // The second press starts at x 200, past the button's width of 140, and is dragged in before its
  // release in frame 5. A click needs the press inside too.
  EXPECT_EQ(output.find("clicked\t5"), std::string::npos) << "pressed outside: " << output;
  EXPECT_NE(output.find("after load\tfalse\tkeeper\troots\t1\n"), std::string::npos) << output;
}

}  // namespace
