#pragma once
// The version server of `game-tool serve`: it answers the client's form post
// to "/vmgmt/api/version" with the envelope the client decodes: "code" 0,
// "message" "" and "data", the Base64 text of the AES-128-ECB ciphertext of
// the version record (a JSON file, read anew for every request) under the
// version reply key of the configuration. A record without update servers
// gets `updateUrl` as its only one, so a client finds the resource server
// beside this one. For the client's failure paths it can refuse ("code" 1 and
// a message), answer garbage, fail with HTTP status 500, or answer slowly.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace GameTool {

struct VersionServerOptions {
  std::string host = "127.0.0.1";
  int port = 8090;  // 0: any free port
  std::string path = "/vmgmt/api/version";
  std::string recordFile;
  std::string updateUrl;
  std::optional<std::string> refuse;  // the message of a refusal
  bool garbage = false;
  bool fail = false;  // HTTP status 500
  // Called with each request's body, on a server thread.
  std::function<void(const std::string& body)> onRequest;
  int slowMs = 0;  // waited before each answer
};

class VersionServer {
 public:
  explicit VersionServer(VersionServerOptions options);
  // Stops.
  ~VersionServer();
  VersionServer(const VersionServer&) = delete;
  VersionServer& operator=(const VersionServer&) = delete;

  // Binds, starts serving on threads of its own and returns the bound port.
  // Reads the reply key here, on the calling thread. Throws std::runtime_error
  // naming the address when it cannot listen.
  int Start();
  void Stop();
  // "http://host:port" + the path.
  std::string Url() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace GameTool
