#include "ServeCommand.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "serve/GameServer.h"
#include "serve/ResourceServer.h"
#include "serve/VersionServer.h"

namespace GameTool {
namespace {

struct ServeOptions {
  std::string root;
  std::string host = "127.0.0.1";
  VersionServerOptions version;
  ResourceServerOptions resource;
  GameServerOptions game;
  std::string refuse;
  std::vector<std::string> fail, truncate, corrupt, pad, cut, stall;
  bool withGame = false;
};

// Until SIGINT or SIGTERM, taken as they come rather than by a handler.
void waitForInterrupt() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  int received = 0;
  sigwait(&signals, &received);
}

int serve(ServeOptions o) {
  // Blocked before any server thread starts, so that they all inherit it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  o.resource.host = o.version.host = o.game.host = o.host;
  o.resource.root = o.root;
  o.resource.fail = {o.fail.begin(), o.fail.end()};
  o.resource.truncate = {o.truncate.begin(), o.truncate.end()};
  o.resource.corrupt = {o.corrupt.begin(), o.corrupt.end()};
  o.resource.pad = {o.pad.begin(), o.pad.end()};
  o.resource.cut = {o.cut.begin(), o.cut.end()};
  o.resource.stall = {o.stall.begin(), o.stall.end()};
  if (o.version.recordFile.empty())
    o.version.recordFile = (std::filesystem::path(o.root) / "version-record.json").string();
  if (!o.refuse.empty()) o.version.refuse = o.refuse;

  ResourceServer resources(o.resource);
  resources.Start();
  o.version.updateUrl = resources.Url();
  std::mutex printing;
  o.version.onRequest = [&printing](const std::string& body) {
    std::lock_guard<std::mutex> lock(printing);
    std::cout << "version request: " << body << std::endl;
  };
  VersionServer version(o.version);
  version.Start();
  std::cout << "version server: " << version.Url() << "\nresource server: " << resources.Url() << '\n';
  std::optional<GameServer> game;
  if (o.withGame) {
    game.emplace(o.game);
    // Started first: its own log line must not land inside this one.
    const int port = game->Start();
    std::cout << "game server: " << o.host << ':' << port << '\n';
  }
  std::cout << std::flush;
  waitForInterrupt();
  return 0;
}

}  // namespace

void AddServeCommand(CLI::App& app, Action& action) {
  auto o = std::make_shared<ServeOptions>();
  CLI::App* serve = app.add_subcommand("serve", "run the version, resource and game servers for development");
  serve->add_option("--root", o->root, "a `game-tool pack` output folder")->required()->check(CLI::ExistingDirectory);
  serve->add_option("--host", o->host, "address to listen on (127.0.0.1)");
  serve->add_option("--version-port", o->version.port, "version server port (8090; 0: any free port)");
  serve->add_option("--resource-port", o->resource.port, "resource server port (8080; 0: any free port)");
  serve->add_option("--version-record", o->version.recordFile, "version record file (ROOT/version-record.json)");
  serve->add_option("--prefix", o->resource.prefix, "path prefix of the resources (/web/qorn2_develop)");
  CLI::Option_group* faults = serve->add_option_group("faults", "failures for the client to meet");
  faults->add_option("--refuse", o->refuse, "the version server refuses with \"code\" 1 and this message");
  faults->add_flag("--garbage", o->version.garbage, "the version server answers garbage");
  faults->add_flag("--fail-version", o->version.fail, "the version server answers HTTP status 500");
  faults->add_option("--slow", o->version.slowMs, "both servers wait this many milliseconds before answering");
  faults->add_option("--fail-resource", o->fail, "answer 500 for this resource (repeatable)");
  faults->add_option("--truncate-resource", o->truncate, "send half of this resource (repeatable)");
  faults->add_option("--corrupt-resource", o->corrupt, "change one byte of this resource (repeatable)");
  faults->add_option("--pad-resource", o->pad, "send more bytes of this resource than its file holds (repeatable)");
  faults->add_option("--cut-resource", o->cut,
                     "announce this resource's whole length, close after half of it (repeatable)");
  faults->add_option("--stall-resource", o->stall,
                     "send half of this resource, then nothing until the client gives up (repeatable)");
  faults
      ->add_option("--fault-times", o->resource.faultTimes,
                   "the resource faults hit only the first N requests of each resource (0: all)")
      ->check(CLI::NonNegativeNumber);
  AddGameServerOptions(*serve, o->game);
  serve->callback([&action, o, serve] {
    o->resource.slowMs = o->version.slowMs;
    o->withGame = serve->count("--game-port") > 0;
    action = [o] { return GameTool::serve(*o); };
  });
}

}  // namespace GameTool
