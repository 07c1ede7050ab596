// A whole run, game-client against game-tool serve: a version request, a game
// channel and a login message, and on Android the platform SDK's init with the
// app key and its login. No configured key, SDK app key or login token may
// appear in anything either program writes.
#include <signal.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reflect/Json.h"
#include "support/GameToolProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The script sends this in its login message; both programs' output is searched for it afterwards.
constexpr const char* kToken = "tok-e2e-7Qx93LmZpa";

// The parent folders are made first because ofstream creates none. The stream is a temporary, so
// the file is closed and complete when the statement ends, before another program reads it.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so callers that need content have to
// check for it.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The secrets of the configuration both programs read.
std::vector<std::string> configuredSecrets() {
  Reflect::Variant config = Reflect::Json::Parse(readText(fs::path(GAME_RUNTIME_DIR) / "config" / "client.json"));
  std::vector<std::string> secrets;
  for (const char* key : {"netMsg", "script", "versionReply", "sdkApp", "versionList"}) {
    const std::string& value = config.Get("keys").Get(key).AsString();
    // An empty value is left out because every text contains the empty string, and the search for
    // it would fail on any log.
    if (!value.empty()) secrets.push_back(value);
  }
  return secrets;
}

// game-client's standard output and errors together.
std::string runClient(const fs::path& workdir, int& exitCode) {
  // The shell started by popen handles the 2>&1, which puts both streams into the one pipe in the
  // order they are written.
  const std::string command = (fs::path(GAME_RUNTIME_DIR) / "game-client").string() +
                              " --platform Android --entry pc --workdir " +
                              workdir.string() + " --persistent " + (workdir / "persistent").string() +
                              " --fixed-dt 0.02 --frames 150 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // pclose waits for the client to end. A client killed by a signal has no exit code and is
  // reported as -1, which the caller's check for 0 also rejects.
  int status = ::pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(SecretsInLogs, NoKeyOrTokenAppearsInTheLogsOfAWholeRun) {
  TestSupport::TempFolder temp;
  writeText(temp.Path() / "root" / "version-record.json",
            R"({"id": 3, "patchNo": 12, "versionListZipLength": 321, "updateUrlList": []})");
  // Port 0 lets the system pick free ports, so runs side by side do not collide. The real
  // addresses are then read from the lines the tool prints.
  TestSupport::GameToolProcess serve({"serve", "--root", (temp.Path() / "root").string(), "--version-port", "0",
                                    "--resource-port", "0", "--game-port", "0"},
                                   temp.Path() / "serve-errors");
  const std::string version = serve.AwaitLine("version server: ");
  // This address is not used; the wait only holds the test until the server has reported itself.
  serve.AwaitLine("resource server: ");
  const std::string game = serve.AwaitLine("game server: ");
  // An empty address would be spliced into the script and fail there far less clearly, so the test
  // stops here.
  ASSERT_NE(version, "");
  ASSERT_NE(game, "");
  // Splits at the first colon: "host:4000" gives "host" and "4000". The port goes into the script
  // unquoted, as a Lua number.
  const std::string gameHost = game.substr(0, game.find(':'));
  const std::string gamePort = game.substr(game.find(':') + 1);

  Reflect::Variant config = Reflect::Json::Parse(readText(fs::path(GAME_RUNTIME_DIR) / "config" / "client.json"));
  // The configured key itself is handed to the SDK's Init, so the search below looks for a value
  // that really went through the run.
  const std::string appKey = config.Get("keys").Get("sdkApp").AsString();
  const fs::path workdir = temp.Path() / "client";
  writeText(workdir / "LuaScripts" / "prefileList.bytes", "main.lua.bytes\n");
  // The callbacks print sizes and codes in place of replies and tokens, so that the script does
  // not put a secret into the output itself. The SDK's token goes to a file instead, where the
  // test can pick it up.
  writeText(workdir / "LuaScripts" / "main.lua.bytes", R"(
local app = Game.Runtime.ClientApp
local relay = Game.Runtime.WebRequestEvent()
relay.OnSuccess = function(id, bytes) print('version reply of ' .. #bytes .. ' bytes') end
relay.OnFailure = function(id, message) print('version request failed: ' .. message) end
app.WebRequest:AddWebRequest(')" + version + R"(', { version = app.GenericVersion, mac = 'e2e' }, relay)
local sdk = OrvoSDK.OrvoSdkHelper.GetInstance()
sdk:Init('2', ')" + appKey + R"(', function(code) print('sdk init ' .. code) end)
sdk:Login(function(code, account)
  Game.Runtime.AssetUtility.SaveFile('login-token', account.token)
  print('sdk login ' .. code .. ' with a token of ' .. #account.token .. ' characters')
end)
function NetMsg(json) print('game server says ' .. #json .. ' bytes') end
local ch = app.Network:CreateNetworkChannel('main', Game.Runtime.NetworkChannelHelper())
ch:Connect(')" + gameHost + "', " + gamePort + R"()
app.Timer:Add(500, 0, function()
  print('connected', ch.Connected)
  ch:SendMessage('{"cmd":"login","token":")" + kToken + R"("}')
end)
)");
  int exitCode = -1;
  const std::string client = runClient(workdir, exitCode);
  // The server is stopped only after the client has ended, and its error file is read after that,
  // so the logs cover the whole session.
  TestSupport::ToolRun server = serve.Finish(SIGTERM);
  const std::string serverLogs = server.out + readText(temp.Path() / "serve-errors");

  EXPECT_EQ(exitCode, 0) << client;
  // The run did reach both servers, so the checks below look at real traffic.
  EXPECT_THAT(client, HasSubstr("version reply of ")) << client;
  // Lua's print puts a tab between its arguments, hence the \t.
  EXPECT_THAT(client, HasSubstr("connected\ttrue")) << client;
  EXPECT_THAT(client, HasSubstr("game server says ")) << client;
  EXPECT_THAT(client, HasSubstr("sdk init 0")) << client;
  EXPECT_THAT(client, HasSubstr("sdk login 0 with a token of ")) << client;
  const std::string sdkToken = readText(workdir / "persistent" / "login-token");
  // A missing file would give an empty token, and a very short one could match unrelated text.
  // Either would make the next check meaningless.
  ASSERT_GE(sdkToken.size(), 16u);
  EXPECT_THAT(client, testing::Not(HasSubstr(sdkToken))) << "the SDK's login token in the client's log";
  for (const std::string& secret : configuredSecrets()) {
    EXPECT_THAT(client, testing::Not(HasSubstr(secret))) << "a configured key in the client's log";
    EXPECT_THAT(serverLogs, testing::Not(HasSubstr(secret))) << "a configured key in the servers' log";
  }
  EXPECT_THAT(client, testing::Not(HasSubstr(kToken))) << "the login token in the client's log";
  EXPECT_THAT(serverLogs, testing::Not(HasSubstr(kToken))) << "the login token in the servers' log";
}

}  // namespace
