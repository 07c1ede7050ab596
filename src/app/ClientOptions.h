#pragma once
// The command line of game-client.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct ClientOptions {
  std::optional<long> frames;
  double fixedDt = 0;  // 0: wall-clock time
  bool unpaced = false;
  int fps = 60;
  std::string platform;
  std::string persistent;
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::string config;
  std::string workdir;
  std::string entry;  // "pc": start from plain scripts in the working directory
  std::string input;  // an input replay
  bool noRender = false;
  bool window = false;  // draw into a window, with its input
  std::string capture;  // a folder for pictures of the screen
  int captureEvery = 1;
  // What the simulated platform SDK reports as free storage; none: the persistent folder's free bytes.
  std::optional<std::int64_t> sdkFreeSpace;
  // The resource mode the start-up chain runs in (editor, package or updatable); empty: no start-up chain.
  std::string mode;
  // editor: the content folder; package, updatable: the folder of the shipped pack.
  std::string content;
  // What the device reports of its network: none, carrier or lan; empty: the engine's default.
  std::string reachability;

  // Throws std::invalid_argument with the option and the reason; returns
  // nullopt when only help was asked for (the help text is in `help`).
  static std::optional<ClientOptions> Parse(int argc, char** argv, std::string& help);
};

}  // namespace App
