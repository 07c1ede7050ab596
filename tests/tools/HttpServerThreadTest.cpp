#include "serve/HttpServerThread.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

// A stop that comes at once, before the new thread has had a chance to run,
// must still end the loop: without waiting for it, the first round would hang.
TEST(HttpServerThread, AStopRightAfterTheStartEndsTheLoop) {
  for (int round = 0; round < 100; ++round) {
    httplib::Server server;
    GameTool::HttpServerThread loop(server);
    ASSERT_GT(loop.Start("127.0.0.1", 0, "test server"), 0);
    EXPECT_TRUE(server.is_running());
    loop.Stop();
    EXPECT_FALSE(server.is_running()) << round;
  }
}

TEST(HttpServerThread, ServesBetweenStartAndStop) {
  httplib::Server server;
  server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  GameTool::HttpServerThread loop(server);
  int port = loop.Start("127.0.0.1", 0, "test server");
  httplib::Client client("127.0.0.1", port);
  auto reply = client.Get("/ping");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "pong");
}

// An idle connection waits for its first request as long as a busy one waits
// for its next, yet it must not hold a stop up for that long.
TEST(HttpServerThread, AStopEndsIdleConnectionsAtOnce) {
  httplib::Server server;
  GameTool::HttpServerThread loop(server);
  int port = loop.Start("127.0.0.1", 0, "test server");
  int idle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  auto start = std::chrono::steady_clock::now();
  loop.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(GameTool::HttpServerThread::kIdleSeconds));
  pollfd p{idle, POLLIN, 0};
  char byte = 0;
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_LE(recv(idle, &byte, 1, 0), 0);  // the end of the stream, or a reset
  close(idle);
}

}  // namespace
