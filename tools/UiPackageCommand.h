#pragma once
// `game-tool ui-package SRC OUT`: builds a UI package from a folder of PNG
// images and its layout.json (docs/formats.md, "UI packages"): the images go
// into one atlas, OUT/<package>_atlas0.png, and the layout's components,
// with their references to items by name turned into item ids, into the
// description OUT/<package>_fui.bytes, which is read back and checked as the
// client reads it.
#include <filesystem>
#include <string>

#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

// Returns the description's path. Throws std::runtime_error naming the file and field at fault.
std::filesystem::path BuildUiPackage(const std::filesystem::path& source, const std::filesystem::path& out);

void AddUiPackageCommand(CLI::App& app, Action& action);

}  // namespace GameTool
