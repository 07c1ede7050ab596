#pragma once
// What the parsed command line asks game-tool to do. A subcommand's parse
// callback only picks its action; main runs it once the configuration is
// chosen, and turns an exception into a message and exit code 1.
#include <functional>

namespace GameTool {

using Action = std::function<int()>;

}  // namespace GameTool
