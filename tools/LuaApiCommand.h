#pragma once
// `game-tool lua-api`: writes the scripts' API reference and the Lua language
// server's annotation file, both generated from the class registry.
#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

void AddLuaApiCommand(CLI::App& app, Action& action);

}  // namespace GameTool
