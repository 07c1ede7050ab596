/*
 * Runs version requests end to end against a local server process and checks the answer, the
 * device id file and the record kept between requests. The fixture builds the engine objects a
 * request passes through and writes the record to be served; Serve then starts a server and points
 * the current configuration at it, so it has to come before the first Request. Request turns the
 * two callbacks into one Outcome by running player frames until one of them fires. Platform,
 * configuration and whitelist flag are process-wide state that tests set for themselves. The last
 * two tests need no server: they check the platform code and the decoding of a reply directly.
 */
#include "game/update/ResourceExtension.h"

#include <openssl/evp.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/GameTypes.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientApp.h"
#include "game/entity/WebRequestEventRegister.h"
#include "game/script/CryptUtility.h"
#include "game/update/VersionReplyError.h"
#include "lua/LuaEnv.h"
#include "support/GameToolProcess.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::Runtime::ResourceExtension;
using Game::Runtime::ResourceVersionInfo;
using testing::HasSubstr;
using TestSupport::LogCapture;

// The hash code is negative so that a lost sign would show, and updateUrlList is empty so that an
// entry in the received record must have been added by the server.
constexpr const char* kRecord =
    R"({"id": 3, "version": "1.0.4", "patchNo": 12, "loginIp": "10.0.0.1:7000", "serverGroup": "s1", "whiteList": 1,
        "versionListLength": 900, "versionListHashCode": -17, "appUpdateUrl": "", "updateUrlList": []})";

// Reads in binary mode so that the text compares byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string base64Of(const Reflect::Bytes& bytes) {
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock also writes
  // a closing zero byte, hence the extra 1. For 16 bytes that is 4 * 6 + 1 = 25.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  // The returned length leaves out the zero byte, so 16 input bytes end as 24 characters. Without
  // the cut the zero would end up inside the JSON text.
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// An envelope as the version server writes it, around `record` encrypted under the configured key.
std::string envelopeAround(const std::string& record) {
  // The key is read from the current configuration at each call, so the configuration must not
  // change between building an envelope and decoding it.
  Reflect::Bytes cipher = Game::Runtime::CryptUtility::AESEncrypt(
      Reflect::Bytes(record.begin(), record.end()), Game::Runtime::BuildConfig::Current().VersionReplyKey());
  // The Base64 alphabet has no quotes or backslashes, so the text can be put into the JSON string
  // without escaping.
  return R"({"code": 0, "message": "", "data": ")" + base64Of(cipher) + R"("})";
}

Reflect::Bytes bytesOf(const std::string& text) { return Reflect::Bytes(text.begin(), text.end()); }

// What one request came to. done tells an answer from none yet, which an empty info and error
// could not; on success error stays empty, on failure both records are null. previous may be null
// on success too, as it is for a first request.
struct Outcome {
  bool done = false;
  Reflect::Ref<ResourceVersionInfo> info, previous;
  std::string error;
};

// Sets up a persistent folder, a device and the framework components anew for each test. The
// platform, version and device id chosen here are the values the tests later expect in the request
// form, so changing one means changing those strings.
class ResourceExtensionTest : public testing::Test {
 protected:
  ResourceExtensionTest() {
    Game::Runtime::RegisterTypes();
    Engine::Application::SetPlatform("Android");
    fs::create_directories(temp.Path() / "persistent");
    Engine::Application::SetPersistentDataPath((temp.Path() / "persistent").string());
    Engine::Application::SetVersion("1.0.3");
    Engine::SystemInfo::SetDeviceUniqueIdentifier("device-abc");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::EventComponent>();
    framework->AddComponent<Framework::WebRequestComponent>();
    framework->AddComponent<Framework::ResourceComponent>();
    (new Engine::GameObject("Relay"))->AddComponent<Game::Runtime::WebRequestEventRegister>();
    player.RunFrame();  // the relay subscribes on its first frame
    Game::Runtime::ClientApp::InitGameComponents();
    temp.Write("root/version-record.json", kRecord);
  }

  fs::path IdFile() const { return temp.Path() / "persistent" / "myid.id"; }

  // `game-tool serve` on 127.0.0.1 with `faults`, the configuration pointing at it.
  std::unique_ptr<TestSupport::GameToolProcess> Serve(std::vector<std::string> faults = {}) {
    // Port 0 asks the system for a free port, so parallel runs do not collide. The number is then
    // known only from the line the server prints.
    std::vector<std::string> args = {"serve", "--root", (temp.Path() / "root").string(), "--version-port", "0",
                                     "--resource-port", "0"};
    // The faults go after the fixed arguments as further command line options; an empty list gives
    // a server that answers normally.
    args.insert(args.end(), faults.begin(), faults.end());
    auto serve = std::make_unique<TestSupport::GameToolProcess>(args, temp.Path() / "serve.err");
    std::string url = serve->AwaitLine("version server: http://127.0.0.1:");
    EXPECT_FALSE(url.empty()) << fileText(temp.Path() / "serve.err");
    // AwaitLine gives the rest of the line after the prefix, so everything up to the first slash
    // is the port: "41234/x" gives "41234".
    std::string port = url.substr(0, url.find('/'));
    std::string config = fileText(fs::path(GAME_RUNTIME_DIR) / "config" / "client.json");
    const std::string defaultPort = "\"port\": 8090";
    // The configuration must contain this exact text, spacing included. If it did not, find would
    // return npos and replace would throw std::out_of_range.
    config.replace(config.find(defaultPort), defaultPort.size(), "\"port\": " + port);
    // The edited copy goes to the temporary folder, which leaves the shipped client.json
    // untouched, and becomes the current configuration for the whole process. It still names this
    // port after the server has gone.
    Game::Runtime::BuildConfig::SetCurrent(Game::Runtime::BuildConfig::Load(temp.Write("client.json", config)));
    return serve;
  }

  // Sends one request and runs frames until it is answered. Both callbacks write to the local o by
  // reference, so the wait has to happen before returning.
  Outcome Request() {
    Outcome o;
    ResourceExtension::RequestVersion(
        nullptr,
        [&o](Reflect::Ref<ResourceVersionInfo> info, Reflect::Ref<ResourceVersionInfo> previous) {
          o = {true, std::move(info), std::move(previous), ""};
        },
        [&o](std::string message) { o = {true, nullptr, nullptr, std::move(message)}; });
    // Callers may rely on the answer coming in a later frame, never from inside RequestVersion
    // itself.
    EXPECT_FALSE(o.done) << "answered inside the call";
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return o.done; }));
    return o;
  }

  // Declared before the player and so destroyed after it: the folder still exists while the player
  // shuts down.
  TestSupport::TempFolder temp;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(ResourceExtensionTest, AFirstRunMakesTheIdFileSendsTheFormInOrderAndKeepsTheRecord) {
  auto serve = Serve();
  // Capturing starts before the request, as the lines checked below are logged while it runs.
  LogCapture log;
  Outcome first = Request();
  ASSERT_TRUE(first.error.empty()) << first.error;
  // The whole form is compared as one string, so the order of the fields counts as well as their
  // values.
  EXPECT_EQ(serve->AwaitLine("version request: "), "version=8de72986&platform=0&mac=device-abc&app_version=1.0.3");
  EXPECT_EQ(fileText(IdFile()), "device-abc");
  ASSERT_TRUE(first.info);
  EXPECT_FALSE(first.previous);
  EXPECT_EQ(first.info->id, 3);
  EXPECT_EQ(first.info->version, "1.0.4");
  EXPECT_EQ(first.info->patchNo, 12);
  EXPECT_EQ(first.info->loginIp, "10.0.0.1:7000");
  EXPECT_EQ(first.info->versionListLength, 900);
  EXPECT_EQ(first.info->versionListHashCode, -17);
  ASSERT_EQ(first.info->updateUrlList.size(), 1u) << "the server names its resource server";
  // Comparing pointers shows that the record handed to the callback is the kept object itself, not
  // an equal copy.
  EXPECT_EQ(ResourceExtension::GetVersionInfo(nullptr).Get(), first.info.Get());
  EXPECT_TRUE(log.Has(LogCapture::Kind::Log, "version: 8de72986  platform: 0  mac: device-abc")) << log.All();
  EXPECT_TRUE(log.Has(LogCapture::Kind::Log, "ResourceVersionInfo Json: {\"code\":0")) << log.All();
  EXPECT_TRUE(log.Has(LogCapture::Kind::Log, "versionJson: {\"id\":3")) << log.All();

  // A second request replaces the kept record and passes the old one along as previous, again as
  // the same object.
  Outcome second = Request();
  ASSERT_TRUE(second.info) << second.error;
  EXPECT_EQ(second.previous.Get(), first.info.Get());
  EXPECT_EQ(ResourceExtension::GetVersionInfo(nullptr).Get(), second.info.Get());
}

// The cases run in order on one id file, each starting from what the one before left. SetMyid
// stores a 32-digit hexadecimal text instead of "user42", and ResetMyid brings the device's own id
// back. With the whitelist off the form carries a fixed marker, %23 being an encoded '#', while
// the missing file is still made with the device id.
TEST_F(ResourceExtensionTest, TheDeviceIdComesFromTheIdFile) {
  struct Case {
    const char* name;
    std::function<void()> before;
    const char* sent;
    const char* file;
  } cases[] = {
      {"an empty file is made anew", [&] { temp.Write("persistent/myid.id", ""); }, "device-abc", "device-abc"},
      {"SetMyid", [] { ResourceExtension::SetMyid(nullptr, "user42"); }, "fd8689cb80113b68be586d8b5a6aa06a",
       "fd8689cb80113b68be586d8b5a6aa06a"},
      {"the file as it stands", [&] { temp.Write("persistent/myid.id", "kept-id"); }, "kept-id", "kept-id"},
      {"ResetMyid", [] { ResourceExtension::ResetMyid(nullptr); }, "device-abc", "device-abc"},
      {"no whitelist",
       [&] {
         fs::remove(IdFile());
         ResourceExtension::SetIsUsedWhiteList(nullptr, false);
       },
       "%23no_used_whitelist%23", "device-abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // A new server for each case means that the awaited request line can only be the one sent by
    // this case.
    auto serve = Serve();
    Outcome o = Request();
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(serve->AwaitLine("version request: "),
              std::string("version=8de72986&platform=0&mac=") + c.sent + "&app_version=1.0.3");
    EXPECT_EQ(fileText(IdFile()), c.file);
  }
  // The flag is not part of the fixture, so it is put back here; otherwise later tests in the same
  // process would send the marker instead of the device id.
  ResourceExtension::SetIsUsedWhiteList(nullptr, true);
}

// Gets a good record first, then makes requests fail by refusal, by an unreadable body, by an HTTP
// error and by a missing server. After each one GetVersionInfo must still return the very same
// object.
TEST_F(ResourceExtensionTest, EveryFailureReachesTheErrorCallbackAndKeepsTheRecord) {
  Reflect::Ref<ResourceVersionInfo> kept;
  {
    auto serve = Serve();
    kept = Request().info;
    ASSERT_TRUE(kept);
  }
  struct Case {
    std::vector<std::string> faults;
    testing::Matcher<std::string> error;
  } cases[] = {
      {{"--refuse", "白名单已满"}, testing::Eq("白名单已满")},
      {{"--garbage"}, HasSubstr("version reply: the envelope")},
      {{"--fail-version"}, HasSubstr("HTTP status 500")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults[0]);
    auto serve = Serve(c.faults);
    Outcome o = Request();
    EXPECT_FALSE(o.info);
    EXPECT_THAT(o.error, c.error);
    EXPECT_EQ(ResourceExtension::GetVersionInfo(nullptr).Get(), kept.Get());
  }
  // Nothing listens on the port of the last server once it is gone.
  Outcome unreachable = Request();
  // Only the presence of an error is checked, since the wording of a failed connection is left
  // open.
  EXPECT_FALSE(unreachable.error.empty());
  EXPECT_EQ(ResourceExtension::GetVersionInfo(nullptr).Get(), kept.Get());
}

// Calls the extension's operations as methods of the resource component. The script returns before
// the answer is there, so got stays nil until enough frames have run; "12 nil" is then patchNo 12
// and no previous record.
TEST_F(ResourceExtensionTest, ScriptsAskThroughTheResourceComponent) {
  auto serve = Serve();
  Lua::LuaEnv lua;
  lua.DoString(R"(
    got = nil
    local resource = Game.Runtime.ClientApp.Resource
    resource:SetIsUsedWhiteList(true)
    resource:RequestVersion(function(info, previous) got = info.patchNo .. ' ' .. tostring(previous) end,
                            function(message) got = 'error ' .. message end)
  )");
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !lua.DoString("return got")[0].IsNil(); }));
  EXPECT_EQ(lua.DoString("return got")[0].AsString(), "12 nil");
  EXPECT_EQ(lua.DoString("return Game.Runtime.ClientApp.Resource:GetVersionInfo().loginIp")[0].AsString(),
            "10.0.0.1:7000");
  EXPECT_EQ(lua.DoString("return Game.Runtime.ResourceExtension.patchServerUrl")[0].AsString(),
            ResourceExtension::patchServerUrl());
}

// The editors share Android's code "0", and the desktop players get an empty one. The last
// platform of the table stays set afterwards, which does no harm to the fixture's tests because
// its constructor sets the platform again.
TEST(ResourceExtensionPlatform, ThePlatformCodeOfEachPlatform) {
  struct Case {
    const char* platform;
    const char* code;
  } cases[] = {{"Android", "0"},     {"IPhonePlayer", "1"},   {"WindowsEditor", "0"}, {"OSXEditor", "0"},
               {"LinuxPlayer", ""},  {"WindowsPlayer", ""},   {"OSXPlayer", ""}};
  for (const Case& c : cases) {
    Engine::Application::SetPlatform(c.platform);
    EXPECT_EQ(ResourceExtension::PlatformCode(), c.code) << c.platform;
  }
}

TEST(ResourceExtensionReply, EachLayerOfTheReplyIsCheckedAndNamedWhenBad) {
  Game::Runtime::RegisterTypes();
  const std::string bom = "\xEF\xBB\xBF";
  // A byte order mark is put before the envelope and another before the encrypted record, so both
  // JSON texts must be read with the mark skipped.
  auto decoded = ResourceExtension::DecodeVersionReply(bytesOf(bom + envelopeAround(bom + kRecord)));
  EXPECT_EQ(decoded->patchNo, 12);
  EXPECT_EQ(decoded->serverGroup, "s1");

  // Encrypted under a key other than the configured one. The case expects just the common prefix,
  // so it does not fix which layer turns the reply down.
  Reflect::Bytes stranger = Game::Runtime::CryptUtility::AESEncrypt(bytesOf(kRecord), "0123456789abcdef");
  // The cases go from the outside in: the server's code and message, the envelope's shape, Base64,
  // decryption, then the record's fields. "abc" fails by its length because Base64 comes in groups
  // of 4; "ab$c" has the right length and fails at its third character, counted from one. Empty
  // data passes as Base64 and is stopped at decryption.
  struct Case {
    std::string reply;
    const char* error;
  } cases[] = {
      {R"({"code": 1, "message": "维护中"})", "维护中"},
      {R"({"code": 2})", "the version server refused the request (code 2)"},
      {"[1, 2]", "version reply: the envelope: "},
      {R"({"code": "0"})", "version reply: the envelope: "},
      {R"({"code": 0, "data": "abc"})", "not Base64 text (its length"},
      {R"({"code": 0, "data": "ab$c"})", "not Base64 text (character 3)"},
      {R"({"code": 0, "data": ")" + base64Of(stranger) + R"("})", "version reply: "},
      {R"({"code": 0, "data": ""})", "\"data\" does not decrypt"},
      {envelopeAround("not json"), "version reply: the version record: "},
      {envelopeAround(R"({"patchNo": "12"})"), "patchNo"},
      {envelopeAround(R"({"updateUrlList": "http://a"})"), "updateUrlList"},
  };
  for (const Case& c : cases) {
    try {
      ResourceExtension::DecodeVersionReply(bytesOf(c.reply));
      // Reached only when a bad reply was accepted. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << "accepted " << c.reply;
    } catch (const Game::Runtime::VersionReplyError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.reply;
    }
  }
}

}  // namespace
