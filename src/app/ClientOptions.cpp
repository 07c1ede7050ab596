/*
 * Turns the argument vector into a ClientOptions, a help text or an std::invalid_argument. CLI11
 * checks options one by one while it parses, and rules that span several options are applied
 * afterwards. The demo default comes last, because it depends on what the user left out once
 * everything given has been settled.
 */
#include "app/ClientOptions.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <stdexcept>

namespace App {
namespace {

const std::vector<std::string> kPlatforms = {"Android",   "IPhonePlayer", "WindowsPlayer", "WindowsEditor",
                                             "OSXEditor", "OSXPlayer",    "LinuxPlayer",   "LinuxEditor"};

// Splits at the first 'x' and demands that std::stoi consume each half to its end. For "1280x720",
// x is 4 and the first call uses 4 characters; the second must use 8 - 4 - 1 = 3. "12ax5" fails,
// as stoi stops after 2 characters of 3.
void parseScreen(const std::string& text, ClientOptions& options) {
  std::size_t x = text.find('x');
  std::size_t used = 0;
  try {
    if (x == std::string::npos) throw std::invalid_argument("");
    options.screenWidth = std::stoi(text.substr(0, x), &used);
    if (used != x) throw std::invalid_argument("");
    options.screenHeight = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) throw std::invalid_argument("");
  } catch (const std::logic_error&) {
    // std::logic_error covers both of std::stoi's exceptions, so text without digits and a number
    // too large for int end in this same message.
    throw std::invalid_argument("--screen: expected WIDTHxHEIGHT, got '" + text + "'");
  }
  // std::stoi accepts a sign, so "-5x10" parses cleanly and is only turned away here.
  if (options.screenWidth <= 0 || options.screenHeight <= 0)
    throw std::invalid_argument("--screen: width and height must be positive, got '" + text + "'");
}

// A run that names neither scripts nor a mode plays the demo shipped beside the executable through
// the start-up chain, as content of the editor resource mode; a client copied without it keeps to
// the start scene.
void playDemoByDefault(ClientOptions& options) {
  // Any one of the three being set means the user chose a start, and the options stay untouched.
  if (!options.entry.empty() || !options.workdir.empty() || !options.mode.empty()) return;
  std::error_code error;
  // On Linux this link names the running executable, so the demo is found whatever folder the
  // client was started from.
  std::filesystem::path demo = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "demo";
  // The first test must come before is_directory, which overwrites error. After a failed
  // read_symlink the path is just "demo", and without that test it could match a folder of the
  // current directory.
  if (error || !std::filesystem::is_directory(demo / "Assets", error)) return;
  options.workdir = demo.string();
  options.mode = "editor";
  options.content = demo.string();
}

// Takes contentGiven separately, so the rule rests on the option having been typed and not on the
// value of the path.
void checkMode(const ClientOptions& options, bool contentGiven) {
  if (contentGiven && options.mode.empty())
    throw std::invalid_argument("--content: the folder is read by a resource mode; name one with --mode");
  if (!options.mode.empty() && options.entry == "pc")
    throw std::invalid_argument("--mode: the start-up chain and --entry pc are two different starts; choose one");
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(int argc, char** argv, std::string& help) {
  ClientOptions options;
  CLI::App app("game-client: runs the game client", "game-client");
  // These two are parsed into plain variables and copied into their optionals only when the option
  // was given. That keeps "not given" apart from a number, which matters for --sdk-free-space,
  // where 0 is a valid answer.
  long frames = 0;
  std::int64_t sdkFreeSpace = 0;
  std::string screen;
  auto* framesOption = app.add_option("--frames", frames, "run N frames, then exit")->check(CLI::PositiveNumber);
  app.add_option("--fixed-dt", options.fixedDt, "advance time by exactly S seconds per frame")
      ->check(CLI::PositiveNumber);
  app.add_flag("--unpaced", options.unpaced, "do not pace frames to the wall clock");
  app.add_option("--fps", options.fps, "target frame rate")->check(CLI::Range(1, 1000));
  app.add_option("--platform", options.platform, "platform name")->check(CLI::IsMember(kPlatforms));
  app.add_option("--persistent", options.persistent, "persistent data folder");
  app.add_option("--screen", screen, "screen size WIDTHxHEIGHT");
  app.add_option("--config", options.config, "build configuration file")->check(CLI::ExistingFile);
  app.add_option("--workdir", options.workdir, "working directory")->check(CLI::ExistingDirectory);
  app.add_option("--entry", options.entry, "pc: run the plain scripts of the working directory")
      ->check(CLI::IsMember({"pc"}));
  app.add_option("--input", options.input, "replay the input events of a JSON file")->check(CLI::ExistingFile);
  // The handle is kept so that --window can exclude this flag; giving both is then a parse error.
  auto* noRender = app.add_flag("--no-render", options.noRender, "run without rendering (no OpenGL ES context)");
  app.add_flag("--window", options.window, "show the frames in a window of the screen's size, with its input")
      ->excludes(noRender);
  app.add_option("--capture", options.capture, "write the screen into DIR as frame-NNNNNN.png");
  app.add_option("--capture-every", options.captureEvery, "with --capture: only every Nth frame")
      ->check(CLI::PositiveNumber);
  auto* freeSpaceOption =
      app.add_option("--sdk-free-space", sdkFreeSpace, "with --platform Android: the free bytes the SDK reports")
          ->check(CLI::NonNegativeNumber);
  app.add_option("--mode", options.mode, "run the start-up chain in a resource mode: editor, package or updatable")
      ->check(CLI::IsMember({"editor", "package", "updatable"}));
  auto* contentOption =
      app.add_option("--content", options.content,
                     "with --mode: the content folder (editor) or the folder of the shipped pack (package, updatable)")
          ->check(CLI::ExistingDirectory);
  app.add_option("--reachability", options.reachability, "what the device reports of its network: none, carrier, lan")
      ->check(CLI::IsMember({"none", "carrier", "lan"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so this handler has to stand first, or a request for
    // help would be reported as a bad command line.
    help = app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    throw std::invalid_argument(e.what());
  }
  if (framesOption->count() > 0) options.frames = frames;
  if (freeSpaceOption->count() > 0) options.sdkFreeSpace = sdkFreeSpace;
  if (!screen.empty()) parseScreen(screen, options);
  if (!options.capture.empty() && options.noRender)
    throw std::invalid_argument("--capture: pictures need rendering, which --no-render turns off");
  // Files named on the command line are relative to where the client started, not to --workdir.
  if (!options.config.empty()) options.config = std::filesystem::absolute(options.config).string();
  if (!options.input.empty()) options.input = std::filesystem::absolute(options.input).string();
  if (!options.capture.empty()) options.capture = std::filesystem::absolute(options.capture).string();
  checkMode(options, contentOption->count() > 0);
  // Made absolute before the demo default, which builds its content path from the executable's own
  // location.
  if (!options.content.empty()) options.content = std::filesystem::absolute(options.content).string();
  playDemoByDefault(options);
  return options;
}

}  // namespace App
