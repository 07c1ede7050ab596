#pragma once
// `game-tool serve --root DIR`: the version server, the resource server (the
// files of DIR, a `game-tool pack` output folder) and, with --game-port, the
// game server, for development and tests, until interrupted. Port 0 picks a
// free port; every server prints its address on a line of its own.
#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

void AddServeCommand(CLI::App& app, Action& action);

}  // namespace GameTool
