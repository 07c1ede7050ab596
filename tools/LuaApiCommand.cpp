/*
 * Renders the scripts' API reference as Markdown and as an annotation file, and writes each to its
 * own path. Parsing only stores the run in the caller's Action. The client classes must be
 * registered before rendering, since both texts are generated from that registry.
 */
#include "LuaApiCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "game/ClientLayers.h"
#include "lua/ApiDocs.h"

namespace GameTool {
namespace {

struct Options {
  std::string markdown = "docs/lua-api.md";
  std::string annotations = "docs/lua-api.lua";
};

void write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block ends the stream's life before the rename, so the file is flushed and closed
    // when it takes its final name.
    std::ofstream out(temporary, std::ios::binary);
    if (!(out << text)) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

int generate(const Options& o) {
  Game::Runtime::RegisterClientLayers();
  write(o.markdown, Lua::ApiDocs::Markdown());
  write(o.annotations, Lua::ApiDocs::Annotations());
  std::cout << "wrote " << o.markdown << " and " << o.annotations << '\n';
  return 0;
}

}  // namespace

void AddLuaApiCommand(CLI::App& app, Action& action) {
  // Held by the closures, because parsing and the stored action use the values after this function
  // has returned.
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("lua-api", "write the scripts' API reference and annotations");
  command->add_option("--markdown", o->markdown, "the Markdown reference")->capture_default_str();
  command->add_option("--annotations", o->annotations, "the language server's annotation file")->capture_default_str();
  command->callback([&action, o] { action = [o] { return generate(*o); }; });
}

}  // namespace GameTool
