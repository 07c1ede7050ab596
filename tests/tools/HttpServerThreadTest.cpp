#include "serve/HttpServerThread.h"

#include <gtest/gtest.h>

#include <httplib.h>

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

}  // namespace
