#pragma once
// The running application: its platform, folders and version, focus and pause
// (delivered to every active MonoBehaviour and to the handlers), quitting,
// URLs opened, and network reachability. Tests and the command line set what
// a device would report.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/NetworkReachability.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Application {
 public:
  // "Android", "IPhonePlayer", "WindowsPlayer", "WindowsEditor", "OSXEditor",
  // "LinuxPlayer" (the default here), ...
  static const std::string& platform();
  static void SetPlatform(std::string name);
  static bool isMobilePlatform();
  static bool isEditor();

  static const std::string& version();
  static void SetVersion(std::string version);
  // A per-user folder by default ($XDG_DATA_HOME or ~/.local/share, then
  // "game-client"); created when first asked for.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The folder of the application's own data: beside the executable by default.
  static const std::string& dataPath();
  static void SetDataPath(std::string path);

  // The run ends after the current frame.
  static void Quit();
  // Quits with the process exit code the run should end with.
  static void Quit(int exitCode);
  static int exitCode();
  static bool isQuitting();

  static bool isFocused();
  // Changes of focus and pause go to every active MonoBehaviour, then to the
  // handlers; setting the current value again delivers nothing.
  static void SetFocus(bool focused);
  static bool isPaused();
  static void SetPause(bool paused);
  static int AddFocusHandler(std::function<void(bool)> handler);
  static int AddPauseHandler(std::function<void(bool)> handler);
  static int AddQuitHandler(std::function<void()> handler);
  static void RemoveHandler(int id);

  // Nothing is opened here: the URL is recorded and logged.
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedURLs();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Frames per second the player paces to; -1: the player's own rate.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The player's side: quit handlers, once, at the end of a run.
  static void NotifyQuit();

  static void Bind(Reflect::ClassBuilder<Application>& b);
};

}  // namespace Engine
