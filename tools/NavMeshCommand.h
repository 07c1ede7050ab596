#pragma once
// `game-tool navmesh SCENE OUT`: bakes a scene's nav mesh into an asset file.
#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

void AddNavMeshCommand(CLI::App& app, Action& action);

}  // namespace GameTool
