#pragma once
// The resource server of `game-tool serve`: the files of a pack's output
// folder over HTTP below a path prefix ("/web/qorn2_develop" by default), with
// byte ranges, so an interrupted download can be continued. Names that would
// leave the folder are refused. For the client's failure paths it can answer
// slowly, or, for the resources named (as in the version list, without the
// hash and ".dat"), answer 500, send only the first half, change one byte,
// send more bytes than the file holds, announce the whole file but close after
// half of it, or send half and then nothing until the client gives up — every
// time, or only for the first `faultTimes` requests of each.
#include <memory>
#include <set>
#include <string>

namespace GameTool {

struct ResourceServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::string root;
  std::string prefix = "/web/qorn2_develop";
  int slowMs = 0;  // waited before each answer and between its 16 KiB pieces
  std::set<std::string> fail, truncate, corrupt, pad, cut, stall;
  int faultTimes = 0;  // 0: every time
};

class ResourceServer {
 public:
  explicit ResourceServer(ResourceServerOptions options);
  // Stops.
  ~ResourceServer();
  ResourceServer(const ResourceServer&) = delete;
  ResourceServer& operator=(const ResourceServer&) = delete;

  // Binds, starts serving on threads of its own and returns the bound port.
  // Throws std::runtime_error naming the address when it cannot listen.
  int Start();
  void Stop();
  // "http://host:port" + the prefix: the update prefix of a client.
  std::string Url() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace GameTool
