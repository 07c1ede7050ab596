#pragma once
// The game server of `game-tool serve`, for development and tests: a TCP
// server on its own thread that speaks the client's message frames under the
// message key of the configuration. It answers each message with a reply a
// script can predict (docs/formats.md, "Game server"), can greet each client
// first, stay silent, or close a connection after N messages, and logs every
// message it decodes. A frame it cannot decode closes that connection.
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace GameTool {

struct GameServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;          // 0: any free port
  std::string greeting;  // sent first to each client, when not empty
  bool silent = false;   // receives and logs, sends nothing
  int closeAfter = 0;    // closes a connection after answering that many messages; 0: never
};

class GameServer {
 public:
  explicit GameServer(GameServerOptions options);
  // Stops.
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds, starts serving on the server's own thread and returns the bound
  // port. Reads the message key here, on the calling thread. Throws
  // std::runtime_error naming the address when it cannot listen.
  int Start();
  // Closes every connection and the listening socket, and joins the thread.
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Adds --game-port, --greeting TEXT, --silent, --close-after N to the serve command.
void AddGameServerOptions(CLI::App& serve, GameServerOptions& options);

}  // namespace GameTool
