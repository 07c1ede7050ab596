#pragma once
// `game-tool crypt`: the script and message cipher and the digest on files.
// Keys come from the configuration or from a key file, never from the command
// line.
#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

void AddCryptCommand(CLI::App& app, Action& action);

}  // namespace GameTool
