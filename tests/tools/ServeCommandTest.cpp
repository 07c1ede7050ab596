/*
 * Runs a version server and a resource server against real HTTP clients, first inside the test
 * process and then as the child process of the serve command. The fixture lays out a small folder
 * tree in a temporary folder. Each test sets its options, starts a server, and takes the server's
 * URL to build requests from. Version replies are JSON envelopes whose payload is decoded and
 * decrypted here before its fields are compared, while resource replies are compared with the
 * bytes that were written to disk. Ports are given as 0 throughout, so an address is known only
 * once a server has started or the command has printed it.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/GameToolProcess.h"
#include "support/TempFolder.h"
#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "reflect/Json.h"
#include "serve/ResourceServer.h"
#include "serve/VersionServer.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Creates missing parent folders and replaces a file that exists. The stream is a temporary, so it
// is closed at the end of the statement and a server can read the text as soon as this returns.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// "http://127.0.0.1:P/path" as host and port for a client, and the path.
struct Address {
  std::string host;
  int port;
  std::string path;
};
Address addressOf(const std::string& url) {
  std::size_t hostStart = url.find("//") + 2;
  std::size_t colon = url.find(':', hostStart);
  std::size_t slash = url.find('/', colon);
  return {url.substr(hostStart, colon - hostStart), std::stoi(url.substr(colon + 1, slash - colon - 1)),
          slash == std::string::npos ? "" : url.substr(slash)};
}

// The record inside a version server's reply, decrypted as the client does.
Reflect::Variant recordIn(const std::string& reply) {
  Reflect::Variant envelope = Reflect::Json::Parse(reply);
  const std::string& data = envelope.Get("data").AsString();
  // Base64 decodes to fewer bytes than it has characters, so a buffer as long as the input is
  // large enough.
  std::string decoded(data.size(), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                          reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is dropped for each trailing
  // '='. For example, 24 characters ending in "==" give n = 18 and leave 16 bytes. Without this
  // the ciphertext would have the wrong length for AESDecrypt.
  decoded.resize(static_cast<std::size_t>(n) - std::count(data.end() - 2, data.end(), '='));
  Reflect::Bytes plain = Game::Runtime::CryptUtility::AESDecrypt(
      Reflect::Bytes(decoded.begin(), decoded.end()), Game::Runtime::BuildConfig::Current().VersionReplyKey());
  return Reflect::Json::Parse(std::string(plain.begin(), plain.end()));
}

// What a server answers `request` sent `delay` after the connection was
// accepted, read until the server closes its end (five seconds at most).
std::string lateExchange(int port, const std::string& request, std::chrono::milliseconds delay) {
  // A plain socket lets the pause fall between connecting and the first byte of the request.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // A failed connection comes back as text, which then fails the caller's check for a status line.
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    return "(cannot connect)";
  }
  std::this_thread::sleep_for(delay);
  std::string reply;
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
  // would end the test process. If the request isn't sent whole, the reply stays empty.
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char chunk[4096];
    pollfd p{fd, POLLIN, 0};
    // The 5000 ms limit applies to each wait and starts again after every chunk. The loop ends
    // early when the server closes the connection, so requests passed in should ask for
    // "Connection: close".
    while (poll(&p, 1, 5000) == 1) {
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      reply.append(chunk, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return reply;
}

// GoogleTest builds a new fixture for each test, so a test may edit or delete the record without
// affecting the others.
class ServeTest : public testing::Test {
 protected:
  ServeTest() {
    writeText(Record(), R"({"id": 3, "patchNo": 12, "versionListZipLength": 321, "updateUrlList": []})");
    // Sixteen distinct characters, so a range, a cut or a changed byte shows exactly where it
    // fell.
    writeText(temp.Path() / "root" / "Assets/a.bytes.0000abcd.dat", "0123456789abcdef");
    // Sits beside the root, where a path that climbs out with ".." would find it.
    writeText(temp.Path() / "secret.txt", "outside the root");
  }
  fs::path Record() const { return temp.Path() / "root" / "version-record.json"; }

  // The result is false when no reply arrived, so callers assert it before they read status or
  // body.
  httplib::Result Post(const std::string& url) {
    Address a = addressOf(url);
    httplib::Client client(a.host, a.port);
    return client.Post(a.path.c_str(), "version=8de72986&platform=0&mac=m&app_version=1.0.3",
                       "application/x-www-form-urlencoded");
  }
  // The path is appended to the URL's own path, so it is relative to the prefix under which the
  // server publishes its root.
  httplib::Result Get(const std::string& url, const std::string& path, httplib::Headers headers = {}) {
    Address a = addressOf(url);
    httplib::Client client(a.host, a.port);
    return client.Get((a.path + path).c_str(), headers);
  }

  // Built before the fixture's constructor body writes into it, and it outlives the servers, which
  // are locals of the test bodies.
  TestSupport::TempFolder temp;
};

TEST_F(ServeTest, TheVersionServerAnswersWithTheEncryptedRecord) {
  GameTool::VersionServerOptions options;
  options.port = 0;
  options.recordFile = Record().string();
  // Nothing connects to this address; it only has to turn up in the record, whose own list is
  // empty.
  options.updateUrl = "http://127.0.0.1:1/web/qorn2_develop";
  GameTool::VersionServer server(options);
  server.Start();

  httplib::Result reply = Post(server.Url());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  Reflect::Variant envelope = Reflect::Json::Parse(reply->body);
  EXPECT_EQ(envelope.Get("code").AsInt(), 0);
  Reflect::Variant record = recordIn(reply->body);
  EXPECT_EQ(record.Get("patchNo").AsInt(), 12);
  EXPECT_EQ(record.Get("versionListZipLength").AsInt(), 321);
  // Stops the test here if the list is empty, since the next line indexes it.
  ASSERT_EQ(record.Get("updateUrlList").AsList().size(), 1u);
  EXPECT_EQ(record.Get("updateUrlList").AsList()[0].AsString(), options.updateUrl);

  // A record that names its update servers keeps them; the file is read anew.
  writeText(Record(), R"({"patchNo": 13, "updateUrlList": ["http://cdn/a", "http://cdn/b"]})");
  Reflect::Variant edited = recordIn(Post(server.Url())->body);
  EXPECT_EQ(edited.Get("patchNo").AsInt(), 13);
  EXPECT_EQ(edited.Get("updateUrlList").AsList().size(), 2u);

  // A missing record still gets a well-formed envelope, with code 1 and a message naming the file.
  fs::remove(Record());
  Reflect::Variant missing = Reflect::Json::Parse(Post(server.Url())->body);
  EXPECT_EQ(missing.Get("code").AsInt(), 1);
  EXPECT_THAT(missing.Get("message").AsString(), HasSubstr(Record().string()));
}

TEST_F(ServeTest, TheVersionServerFailsAsItIsTold) {
  struct Case {
    const char* name;
    std::function<void(GameTool::VersionServerOptions&)> set;
    std::function<void(const std::string&)> check;
  } cases[] = {
      {"refuse", [](auto& o) { o.refuse = "白名单已满"; },
       [](const std::string& body) {
         Reflect::Variant envelope = Reflect::Json::Parse(body);
         EXPECT_EQ(envelope.Get("code").AsInt(), 1);
         EXPECT_EQ(envelope.Get("message").AsString(), "白名单已满");
       }},
      {"garbage", [](auto& o) { o.garbage = true; },
       [](const std::string& body) { EXPECT_THROW(Reflect::Json::Parse(body), std::exception); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTool::VersionServerOptions options;
    options.port = 0;
    options.recordFile = Record().string();
    // Has to come before the server is constructed from these options.
    c.set(options);
    GameTool::VersionServer server(options);
    server.Start();
    httplib::Result reply = Post(server.Url());
    ASSERT_TRUE(reply);
    c.check(reply->body);
  }

  GameTool::VersionServerOptions slow;
  slow.port = 0;
  slow.recordFile = Record().string();
  slow.slowMs = 300;
  GameTool::VersionServer server(slow);
  server.Start();
  // Taken before the connection is made, and only a lower bound is checked, so a busy machine
  // can't fail the test.
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Post(server.Url()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(ServeTest, ARequestThatComesSomeTimeAfterTheConnectionIsAnswered) {
  GameTool::VersionServerOptions versionOptions;
  versionOptions.port = 0;
  versionOptions.recordFile = Record().string();
  GameTool::VersionServer version(versionOptions);
  version.Start();
  GameTool::ResourceServerOptions resourceOptions;
  resourceOptions.port = 0;
  resourceOptions.root = (temp.Path() / "root").string();
  GameTool::ResourceServer resources(resourceOptions);
  resources.Start();
  const std::string form = "version=8de72986&platform=0&mac=m&app_version=1.0.3";
  // The requests are written out by hand, so Content-Length is computed from the form (51 bytes
  // here) and the paths must match those the servers publish.
  struct Case {
    std::string url;
    std::string request;
    std::string body;
  } cases[] = {
      {version.Url(),
       "POST /vmgmt/api/version HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form,
       "\"code\":0"},
      {resources.Url(),
       "GET /web/qorn2_develop/Assets/a.bytes.0000abcd.dat HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
       "0123456789abcdef"},
  };
  for (const Case& c : cases) {
    std::string reply = lateExchange(addressOf(c.url).port, c.request, std::chrono::milliseconds(50));
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200")) << c.url;
    EXPECT_THAT(reply, HasSubstr(c.body)) << c.url;
  }
}

TEST_F(ServeTest, TheResourceServerServesTheRootAndNothingElse) {
  GameTool::ResourceServerOptions options;
  options.port = 0;
  options.root = (temp.Path() / "root").string();
  GameTool::ResourceServer server(options);
  server.Start();
  EXPECT_THAT(server.Url(), testing::EndsWith("/web/qorn2_develop"));

  httplib::Result whole = Get(server.Url(), "/Assets/a.bytes.0000abcd.dat");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "0123456789abcdef");
  // Offset 10 of 16 bytes leaves the last six, "abcdef".
  httplib::Result rest = Get(server.Url(), "/Assets/a.bytes.0000abcd.dat", {{"Range", "bytes=10-"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->body, "abcdef");
  // The first path names no file, while the others aim at secret.txt, which exists, so their 404
  // is not due to absence. "%2e%2e" is ".." percent-encoded.
  for (const char* path : {"/Assets/missing.dat", "/../secret.txt", "/%2e%2e/secret.txt", "/Assets/../../secret.txt"}) {
    httplib::Result refused = Get(server.Url(), path);
    ASSERT_TRUE(refused) << path;
    EXPECT_EQ(refused->status, 404) << path;
  }
  // The file exists under the root, but this path lacks the published prefix.
  Address a = addressOf(server.Url());
  EXPECT_EQ(httplib::Client(a.host, a.port).Get("/other/Assets/a.bytes.0000abcd.dat")->status, 404);
}

TEST_F(ServeTest, TheResourceServerFaultsHitTheNamedResources) {
  writeText(temp.Path() / "root" / "Assets/b.bytes.0000abcd.dat", "untouched");
  struct Case {
    const char* name;
    // A pointer to member lets one loop body fill whichever fault set the case names.
    std::set<std::string> GameTool::ResourceServerOptions::*fault;
    int status;
    // Truncation keeps the first 8 of 16 bytes. Corruption changes the byte at index 8: '8' is
    // 0x38, and 0x38 ^ 0x5a is 0x62, so the body becomes "01234567b9abcdef" at its full length.
    std::string body;
  } cases[] = {
      {"fail", &GameTool::ResourceServerOptions::fail, 500, "injected failure"},
      {"truncate", &GameTool::ResourceServerOptions::truncate, 200, "01234567"},
      {"corrupt", &GameTool::ResourceServerOptions::corrupt, 200,
       std::string("01234567") + char('8' ^ 0x5a) + "9abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTool::ResourceServerOptions options;
    options.port = 0;
    options.root = (temp.Path() / "root").string();
    // The fault is named without the ".0000abcd.dat" part that the requested file name carries.
    options.*c.fault = {"Assets/a.bytes"};
    options.faultTimes = 1;
    GameTool::ResourceServer server(options);
    server.Start();
    httplib::Result faulty = Get(server.Url(), "/Assets/a.bytes.0000abcd.dat");
    ASSERT_TRUE(faulty);
    EXPECT_EQ(faulty->status, c.status);
    EXPECT_EQ(faulty->body, c.body);
    EXPECT_EQ(Get(server.Url(), "/Assets/a.bytes.0000abcd.dat")->body, "0123456789abcdef") << "only the first time";
    EXPECT_EQ(Get(server.Url(), "/Assets/b.bytes.0000abcd.dat")->body, "untouched");
  }
}

TEST_F(ServeTest, TheServeCommandRunsTheServersUntilInterrupted) {
  TestSupport::GameToolProcess serve({"serve", "--root", (temp.Path() / "root").string(), "--version-port", "0",
                                    "--resource-port", "0", "--game-port", "0", "--corrupt-resource", "Assets/a.bytes"},
                                   temp.Path() / "stderr");
  // What comes back is the text after the prefix, used below as the URL. Waiting for it also keeps
  // requests from being sent before the servers are announced.
  const std::string version = serve.AwaitLine("version server: ");
  const std::string resource = serve.AwaitLine("resource server: ");
  const std::string game = serve.AwaitLine("game server: ");
  ASSERT_THAT(version, HasSubstr("/vmgmt/api/version"));
  ASSERT_THAT(resource, HasSubstr("/web/qorn2_develop"));
  EXPECT_THAT(game, testing::StartsWith("127.0.0.1:"));

  Reflect::Variant record = recordIn(Post(version)->body);
  EXPECT_EQ(record.Get("patchNo").AsInt(), 12);
  EXPECT_EQ(record.Get("updateUrlList").AsList()[0].AsString(), resource) << "the resource server beside it";
  EXPECT_NE(Get(resource, "/Assets/a.bytes.0000abcd.dat")->body, "0123456789abcdef");

  // Exit code 0 shows that the command ends normally on SIGTERM; the next test does the same with
  // SIGINT.
  TestSupport::ToolRun run = serve.Finish(SIGTERM);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ServeTest, WithoutAGamePortThereIsNoGameServer) {
  TestSupport::GameToolProcess serve(
      {"serve", "--root", (temp.Path() / "root").string(), "--version-port", "0", "--resource-port", "0"},
      temp.Path() / "stderr");
  // Waits until the command is running before it is interrupted. That no game server was announced
  // is checked on the output collected by Finish.
  ASSERT_NE(serve.AwaitLine("resource server: "), "");
  TestSupport::ToolRun run = serve.Finish(SIGINT);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, testing::Not(HasSubstr("game server")));
}

}  // namespace
