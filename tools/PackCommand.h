#pragma once
// `game-tool pack SRC OUT`: builds what a content folder (SRC, holding the
// "Assets/Game/BuildResources/..." tree) ships and serves, into OUT:
//   resources.pack                  the pack shipped beside the application
//   version-list-N.dat              the signed version list, compressed
//   <asset path>.<hash>.dat         each resource, compressed
//   version-record.json             the version list's four figures, for `serve`
// (docs/formats.md, "Packs" and "Version lists"). Scripts are stored encrypted
// with the script tag under the configuration's script key unless told not
// to. The list is signed with the private key file given, or with a
// development key pair generated on first use in the user's configuration
// folder. The same input and keys give byte-identical output.
#include <cstdint>
#include <filesystem>
#include <string>

#include "ToolAction.h"

namespace CLI {
class App;
}

namespace GameTool {

struct PackOptions {
  std::filesystem::path source;
  std::filesystem::path out;
  std::int32_t internalResourceVersion = 1;
  // Empty: the development key.
  std::filesystem::path keyFile;
  bool plainScripts = false;
  bool progress = false;
};

// Throws std::runtime_error naming the file at fault.
void Pack(const PackOptions& options);

void AddPackCommand(CLI::App& app, Action& action);

}  // namespace GameTool
