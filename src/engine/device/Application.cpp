/*
 * Keeps one process-wide record of what the application reports about itself; most getters and
 * setters are thin access to it. The two folder paths are worked out when first asked for and then
 * kept. A change of focus or pause is stored first, then passed to BehaviourList, then to the
 * registered handlers. Quitting takes two steps: Quit raises a flag that isQuitting reports, and
 * NotifyQuit calls the quit handlers.
 */
#include "engine/device/Application.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/BehaviourList.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct State {
  std::string platform = "LinuxPlayer";
  std::string version = "1.0";
  std::string persistentDataPath;
  // Kept apart from the path, so that a folder that could not be created is tried again at the
  // next request.
  bool persistentDataPathMade = false;
  std::string dataPath;
  int exitCode = 0;
  bool quitting = false;
  bool quitNotified = false;
  bool focused = true;
  bool paused = false;
  std::vector<std::string> openedURLs;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  // One counter serves all three maps below, so an id names one handler across them and
  // RemoveHandler need not be told the kind.
  int nextId = 1;
  std::map<int, std::function<void(bool)>> focusHandlers;
  std::map<int, std::function<void(bool)>> pauseHandlers;
  std::map<int, std::function<void()>> quitHandlers;
};

State& state() {
  // Allocated and never deleted, so it stays usable for code that runs while static objects are
  // destroyed at exit.
  static auto* s = new State();
  return *s;
}

std::string defaultPersistentDataPath() {
  // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/game-client.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "game-client").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "game-client").string();
  return (fs::temp_directory_path() / "game-client").string();
}

std::string executableFolder() {
  std::error_code ec;
  // On Linux this link leads to the running executable; when it cannot be read, the current
  // directory stands in.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path().string() : exe.parent_path().string();
}

template <class Handlers, class... A>
void notify(const Handlers& handlers, A... args) {
  // The loop walks the copy, so a handler removed during a round still runs in that round, and one
  // added waits for the next. The map's order makes handlers run by ascending id, which is the
  // order they were added.
  auto copy = handlers;  // a handler may add or remove handlers
  for (auto& entry : copy) Guard([&] { entry.second(args...); });
}

}  // namespace

const std::string& Application::platform() { return state().platform; }
void Application::SetPlatform(std::string name) { state().platform = std::move(name); }

bool Application::isMobilePlatform() { return platform() == "Android" || platform() == "IPhonePlayer"; }
bool Application::isEditor() { return platform().ends_with("Editor"); }

const std::string& Application::version() { return state().version; }
void Application::SetVersion(std::string version) { state().version = std::move(version); }

const std::string& Application::persistentDataPath() {
  State& s = state();
  // Empty means not chosen yet, so setting an empty path brings the default back.
  if (s.persistentDataPath.empty()) s.persistentDataPath = defaultPersistentDataPath();
  if (!s.persistentDataPathMade) {
    std::error_code ec;
    // A folder that already exists is no error. After a failure the path is still returned.
    fs::create_directories(s.persistentDataPath, ec);
    if (ec) Debug::LogError("cannot create the persistent data folder " + s.persistentDataPath + ": " + ec.message());
    else s.persistentDataPathMade = true;
  }
  return s.persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  state().persistentDataPath = std::move(path);
  // The new folder has yet to be made, even if the old one was.
  state().persistentDataPathMade = false;
}

const std::string& Application::dataPath() {
  if (state().dataPath.empty()) state().dataPath = executableFolder();
  return state().dataPath;
}

void Application::SetDataPath(std::string path) { state().dataPath = std::move(path); }

void Application::Quit() { state().quitting = true; }
void Application::Quit(int exitCode) {
  // Quit() on its own leaves a code stored earlier in place.
  state().exitCode = exitCode;
  Quit();
}
int Application::exitCode() { return state().exitCode; }
bool Application::isQuitting() { return state().quitting; }

bool Application::isFocused() { return state().focused; }

void Application::SetFocus(bool focused) {
  if (state().focused == focused) return;
  // Stored before delivery, so a handler that reads isFocused sees the new value, and one that
  // sets the same value again returns at once.
  state().focused = focused;
  BehaviourList::OnApplicationFocus(focused);
  notify(state().focusHandlers, focused);
}

bool Application::isPaused() { return state().paused; }

void Application::SetPause(bool paused) {
  if (state().paused == paused) return;
  state().paused = paused;
  BehaviourList::OnApplicationPause(paused);
  notify(state().pauseHandlers, paused);
}

int Application::AddFocusHandler(std::function<void(bool)> handler) {
  int id = state().nextId++;
  state().focusHandlers.emplace(id, std::move(handler));
  return id;
}

int Application::AddPauseHandler(std::function<void(bool)> handler) {
  int id = state().nextId++;
  state().pauseHandlers.emplace(id, std::move(handler));
  return id;
}

int Application::AddQuitHandler(std::function<void()> handler) {
  int id = state().nextId++;
  state().quitHandlers.emplace(id, std::move(handler));
  return id;
}

void Application::RemoveHandler(int id) {
  // The id is in at most one of the maps; erasing an absent id does nothing.
  state().focusHandlers.erase(id);
  state().pauseHandlers.erase(id);
  state().quitHandlers.erase(id);
}

void Application::OpenURL(std::string_view url) {
  state().openedURLs.emplace_back(url);
  Debug::Log("Application.OpenURL: " + std::string(url));
}

const std::vector<std::string>& Application::openedURLs() { return state().openedURLs; }

NetworkReachability Application::internetReachability() { return state().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { state().reachability = reachability; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }

void Application::NotifyQuit() {
  // The flag goes up before the handlers run, so a handler that calls this again starts no second
  // round.
  if (std::exchange(state().quitNotified, true)) return;
  notify(state().quitHandlers);
}

void Application::Bind(Reflect::ClassBuilder<Application>& b) {
  // Only targetFrameRate is bound with a setter. The casts choose between the two Quit overloads.
  b.StaticProperty("platform", &Application::platform)
      .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
      .StaticProperty("isEditor", &Application::isEditor)
      .StaticProperty("version", &Application::version)
      .StaticProperty("persistentDataPath", &Application::persistentDataPath)
      .StaticProperty("dataPath", &Application::dataPath)
      .StaticProperty("isFocused", &Application::isFocused)
      .StaticProperty("internetReachability", &Application::internetReachability)
      .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
      .StaticMethod("Quit", static_cast<void (*)()>(&Application::Quit))
      .StaticMethod("Quit", static_cast<void (*)(int)>(&Application::Quit), {"exitCode"})
      .StaticMethod("OpenURL", &Application::OpenURL, {"url"});
}

}  // namespace Engine
