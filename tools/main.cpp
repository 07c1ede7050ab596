#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "CryptCommand.h"
#include "LuaApiCommand.h"
#include "NavMeshCommand.h"
#include "PackCommand.h"
#include "ServeCommand.h"
#include "ToolAction.h"
#include "UiPackageCommand.h"
#include "game/core/BuildConfig.h"

int main(int argc, char** argv) {
  CLI::App app{"Development tools of the game client.", "game-tool"};
  std::string configFile;
  app.add_option("--config", configFile, "configuration file (default: config/client.json beside game-tool)");
  app.require_subcommand(1);
  // Lets --config follow the subcommand too; subcommands take this setting when they are added.
  app.fallthrough();

  GameTool::Action action;
  GameTool::AddCryptCommand(app, action);
  GameTool::AddLuaApiCommand(app, action);
  GameTool::AddNavMeshCommand(app, action);
  GameTool::AddPackCommand(app, action);
  GameTool::AddServeCommand(app, action);
  GameTool::AddUiPackageCommand(app, action);
  CLI11_PARSE(app, argc, argv);

  try {
    if (!configFile.empty())
      Game::Runtime::BuildConfig::SetCurrent(Game::Runtime::BuildConfig::Load(configFile));
    return action();
  } catch (const std::exception& e) {
    std::cerr << "game-tool: " << e.what() << '\n';
    return 1;
  }
}
