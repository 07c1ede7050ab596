/*
 * Carries out one run from parsed options. The working directory and build configuration are
 * settled first, since engine settings are read from the configuration; then come the render
 * device, input replay and player. The start scene is loaded next, because the entrance procedure
 * is set on components fetched after that load. Only then does the frame loop start, and its end
 * gives the exit code. Failures travel as exceptions, and the locals of RunClient are released in
 * reverse order of their declaration.
 */
#include "app/ClientRun.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/android/SdkActivity.h"
#include "engine/device/Application.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/player/Player.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/log/Debug.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/text/Font.h"
#include "engine/window/Window.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/ClientLayers.h"
#include "game/core/BuildConfig.h"

namespace App {
namespace {

constexpr const char* kStartScene = "Assets/Game/Start.unity";

// Options left empty are skipped, so the engine keeps its own defaults for them.
// BuildConfig::Current() is read here, so a configuration from --config must already be in place.
void configureEngine(const ClientOptions& options) {
  using Game::Runtime::BuildConfig;
  if (!options.platform.empty()) Engine::Application::SetPlatform(options.platform);
  if (!options.persistent.empty()) Engine::Application::SetPersistentDataPath(options.persistent);
  // Tests whether a value is present, not whether it is nonzero, so a simulated device with 0 free
  // bytes can be set up.
  if (options.sdkFreeSpace) Engine::SdkActivity::SetFreeSpace(*options.sdkFreeSpace);
  // An empty reachability matches none of the three comparisons and leaves the engine's setting
  // alone.
  if (options.reachability == "none") Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  if (options.reachability == "carrier")
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  if (options.reachability == "lan")
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Engine::Application::SetVersion(BuildConfig::Current().AppVersion());
  Engine::Application::SetTargetFrameRate(options.fps);
  // Has to precede Rendering, which reads the width and height back from Screen to start the
  // graphics device.
  Engine::Screen::SetSize(options.screenWidth, options.screenHeight);
  Engine::Font::SetDefaultPath(BuildConfig::Current().FontPath());
  Engine::Debug::SetIsDebugBuild(BuildConfig::Current().DebugBuild());
}

// The error names the resource root as well as the scene, since the scene's path is relative to
// it.
void loadStartScene() {
  std::string text;
  if (!Engine::Resources::ReadText(kStartScene, text))
    throw std::runtime_error(std::string("cannot read the start scene ") + kStartScene + " in " +
                             Engine::Resources::root());
  Engine::SceneManager::LoadSceneFromText(text, kStartScene);
}

// The desktop entry starts the same start scene with another entrance procedure.
void enterFromPlainScripts() {
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  if (procedures == nullptr) throw std::runtime_error("the start scene holds no procedure component");
  procedures->SetEntranceProcedure("Game.Runtime.ProcedurePCLua");
}

// The render device for the run, unless rendering is off, on the window if
// there is one; it closes before the process ends, whatever ends the run, and
// before the window goes.
class Rendering {
 public:
  explicit Rendering(const ClientOptions& options) {
    // Leaves window_ null and the graphics device unstarted; the destructor still calls Stop in
    // this case.
    if (options.noRender) return;
    // The window opens the render device on itself; starting the graphics device then keeps it.
    if (options.window) window_ = std::make_unique<Engine::Window>(options.screenWidth, options.screenHeight);
    Engine::GraphicsDevice::Start(Engine::Screen::width(), Engine::Screen::height());
  }
  // A destructor's body runs before the members are destroyed, so the device stops while window_
  // still exists.
  ~Rendering() { Engine::GraphicsDevice::Stop(); }
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;

 private:
  std::unique_ptr<Engine::Window> window_;
};

// The start-up chain from the launch procedure, reading resources in the chosen mode.
void enterStartUpChain(const ClientOptions& options) {
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  auto* base = Framework::GameEntry::GetComponent<Framework::BaseComponent>();
  auto* resources = Framework::GameEntry::GetComponent<Framework::ResourceComponent>();
  // All three are checked before any of them is changed, so a scene that lacks one fails with no
  // setting half applied.
  if (procedures == nullptr || base == nullptr || resources == nullptr)
    throw std::runtime_error("the start scene lacks the procedure, base or resource component");
  // Written for every mode, so package and updatable runs explicitly switch the editor mode off.
  base->SetEditorResourceMode(options.mode == "editor");
  if (options.mode == "editor") {
    if (!options.content.empty()) resources->SetEditorResourcePath(options.content);
  } else {
    // Whatever is not "package" becomes Updatable. That holds because ClientOptions::Parse admits
    // only editor, package and updatable, and editor was handled above; a further mode needs its
    // own case here.
    resources->SetResourceMode(options.mode == "package" ? Framework::ResourceMode::Package
                                                         : Framework::ResourceMode::Updatable);
    if (!options.content.empty()) resources->SetReadOnlyPath(options.content);
  }
  procedures->SetEntranceProcedure("Game.Runtime.ProcedureLaunch");
}

}  // namespace

int RunClient(const ClientOptions& options) {
  // Comes first, so relative paths used later resolve against the working directory. Parse has
  // already made the config, input, capture and content paths absolute, and they keep their
  // meaning.
  if (!options.workdir.empty()) std::filesystem::current_path(options.workdir);
  if (!options.config.empty()) Game::Runtime::BuildConfig::SetCurrent(Game::Runtime::BuildConfig::Load(options.config));
  Game::Runtime::RegisterClientLayers();
  configureEngine(options);
  // Declared ahead of replay and player, so it is destroyed after them, also when an exception
  // ends the run.
  Rendering rendering(options);
  if (!options.capture.empty()) Engine::ScreenCapture::Record(options.capture, options.captureEvery);
  std::unique_ptr<Engine::InputReplay> replay;
  if (!options.input.empty()) {
    replay = Engine::InputReplay::Load(options.input);
    Engine::Input::AddSource(*replay);
  }
  Engine::Player player(Engine::PlayerOptions{options.fixedDt, options.unpaced, options.fps});
  loadStartScene();
  // Parse refuses --mode together with --entry pc, so at most one of these two calls sets the
  // entrance. With neither, it stays as the loaded scene has it.
  if (options.entry == "pc") enterFromPlainScripts();
  if (!options.mode.empty()) enterStartUpChain(options);
  player.Run(options.frames);
  return Engine::Application::exitCode();
}

}  // namespace App
