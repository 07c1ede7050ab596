/*
 * Drives the updatable-mode procedure end to end against real packs and local HTTP servers,
 * checking the boxes it shows, the version it settles on, the files it stores and the progress it
 * counts. A typical test packs content into a temporary folder, may edit the version record,
 * starts a server and only then starts the client, because starting the server also installs the
 * configuration the client runs with. Frames are then pumped until a box opens or the client
 * leaves for preloading, and boxes are answered by clicking their buttons. Stopping the client
 * leaves the persistent folder alone, so starting it again plays a second run on the same
 * installation.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/SdkActivity.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/EventHandler.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/setting/SettingComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/GameTypes.h"
#include "game/core/AssetUtility.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientApp.h"
#include "game/core/MathUtillty.h"
#include "game/ui/UINativeComponent.h"
#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"
#include "game/update/ProcedureUpdatableMode.h"
#include "game/update/ResourceExtension.h"
#include "reflect/Json.h"
#include "reflect/Registry.h"
#include "support/GameToolProcess.h"
#include "support/LocalHttpServer.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"
#include "uikit/Controller.h"
#include "uikit/EventContext.h"
#include "uikit/GComponent.h"
#include "uikit/GProgressBar.h"
#include "uikit/Stage.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child
// inherits the environment of the test.
extern char** environ;

namespace UpdatableModeTest {

namespace fs = std::filesystem;
using Game::Runtime::ClientApp;
using Game::Runtime::Lang;
using Game::Runtime::LoadingUILogic;
using Game::Runtime::ProcedureUpdatableMode;
using testing::HasSubstr;

// Prefix that Pack puts before each file name, so "b.txt" in a test becomes the resource
// Assets/Game/BuildResources/b.txt that the server options have to name in full.
const std::string kAssets = "Assets/Game/BuildResources/";
// Used both in the start scene's list of procedures and in InPreLoad; the two must agree, or Run
// would never see the client leave for preloading.
constexpr const char* kPreLoad = "Game.Runtime.ProcedurePreLoad";

// A file that can't be opened reads as "", so comparing a missing resource with its expected
// content fails instead of throwing.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string base64Of(const unsigned char* bytes, std::size_t size) {
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
  // terminating NUL, hence the extra byte. A 32-byte key needs 4 * 11 + 1 = 45 bytes; the call
  // returns 44, and the resize below drops the NUL.
  std::string text(4 * ((size + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Bytes that compress well but not to nothing.
std::string content(char seed, std::size_t size) {
  // The result depends on seed and size alone, so a test can rebuild the expected bytes later, and
  // packing the same pair into two versions gives an unchanged resource. For 3000 bytes the loop
  // places 31 letters, at 0, 97 and so on up to 2910.
  std::string text(size, seed);
  for (std::size_t i = 0; i < size; i += 97) text[i] = static_cast<char>('a' + (i / 97) % 26);
  return text;
}

// Python's own static file server over a folder, as a CDN would serve a pack.
class StaticFileServer {
 public:
  // Starts the server and blocks until its first output line has arrived or reading stops. A
  // failed start leaves Port() at 0 rather than throwing, so callers have to check it; only a
  // failing pipe() throws.
  explicit StaticFileServer(const fs::path& folder) {
    // Port 0 lets the system pick a free one, which is why the port must be read back from the
    // output. The -u switch turns off Python's output buffering, without which the line could sit
    // in the child while the constructor waits.
    std::vector<std::string> args = {"/usr/bin/python3", "-u",        "-m",          "http.server",  "0",
                                     "--bind",           "127.0.0.1", "--directory", folder.string()};
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // posix_spawn has returned. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // After a failed spawn the write end closed below was the last one, so the read loop meets the
    // end of the pipe and stops without waiting for its timeout.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // "Serving HTTP on 127.0.0.1 port 41235 (http://127.0.0.1:41235/) ..."; the pipe stays open while the
    // server runs, as the server dies of a write to a closed one.
    out_ = out[0];
    // Reads one byte at a time so that nothing beyond the first newline is consumed. The 5000 ms
    // limit applies to each byte, not to the whole line; a timeout, an end of file or an error
    // leaves the line as it is.
    std::string line;
    char c = 0;
    pollfd fd{out_, POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&fd, 1, 5000) > 0 && ::read(out_, &c, 1) == 1) line += c;
    // The 6 skipped characters are " port " itself, and atoi stops at the first character after
    // the digits, so " port 41235 (" gives 41235.
    const std::size_t at = line.find(" port ");
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 6);
  }
  ~StaticFileServer() {
    // The guard matters because kill with pid -1 would signal every process the user may signal.
    // Waiting afterwards reaps the child, so no zombie remains and the port is released before the
    // next test.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }
  // The object owns a process and a descriptor; a copy would end and close both twice.
  StaticFileServer(const StaticFileServer&) = delete;
  StaticFileServer& operator=(const StaticFileServer&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
};

// Stands for the buttons of the message box; Press maps each value to its element.
enum class Answer { Yes, No, OK };

// Holds one simulated installation: a temporary folder with the shipped and the persistent data, a
// signing key, and the player that runs the frames. Much of the engine state it sets is static and
// shared by the whole process, so the constructor sets a known start and the destructor undoes
// what tests commonly change.
class ProcedureUpdatableModeTest : public testing::Test {
 protected:
  ProcedureUpdatableModeTest() {
    Game::Runtime::RegisterTypes();
    Engine::Application::SetPlatform("LinuxPlayer");
    Engine::Application::SetVersion("1.0.3");
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    fs::create_directories(temp.Path() / "persistent");
    Engine::Application::SetPersistentDataPath((temp.Path() / "persistent").string());
    Engine::SystemInfo::SetDeviceUniqueIdentifier("device-abc");
    Engine::Screen::SetSize(1280, 720);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    // This flag, the clock and ClientApp::Version are static, so values from an earlier test would
    // otherwise carry over. The reset version also lets a test read std::nullopt as "the version
    // check never got that far".
    Game::Runtime::ResourceExtension::SetIsUsedWhiteList(nullptr, true);
    ProcedureUpdatableMode::SetClock(nullptr);
    ClientApp::Version.reset();
    // The key has to exist before Pack runs, because the tool signs with the key file. The pack
    // shipped here has internal version 0, below those the tests serve, which start at 1.
    MakeSigningKey();
    Ship(Pack(0, {{"a.txt", "shipped a"}}));
  }
  // Runs after the locals of the test body are gone, so a test whose handlers point at a local
  // must stop the client itself. A second StopClient after the test's own only loads the empty
  // scene again.
  ~ProcedureUpdatableModeTest() override {
    StopClient();
    ProcedureUpdatableMode::SetClock(nullptr);
    Engine::SdkActivity::SetFreeSpace(std::nullopt);
    Engine::SdkActivity::SetFailure("Execute", 0);
  }

  // Makes a fresh Ed25519 pair for each test: the private half goes unencrypted into the PEM file
  // for the pack tool, the public half as base64 into publicKey, from where Serve writes it into
  // the client's configuration. Both must come from the same pair for the client to accept a pack.
  void MakeSigningKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    ASSERT_TRUE(ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &key) == 1);
    EVP_PKEY_CTX_free(ctx);
    FILE* out = std::fopen(keyFile.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr), 1);
    std::fclose(out);
    unsigned char raw[32];
    std::size_t size = sizeof raw;
    EXPECT_EQ(EVP_PKEY_get_raw_public_key(key, raw, &size), 1);
    publicKey = base64Of(raw, size);
    EVP_PKEY_free(key);
  }

  // `game-tool pack` of `files` (below the resource root) as internal resource version `version`.
  fs::path Pack(int version, const std::map<std::string, std::string>& files) {
    const fs::path source = temp.Path() / ("content" + std::to_string(version));
    // Without this, files of an earlier pack with the same version number would slip into the new
    // one.
    fs::remove_all(source);
    for (const auto& [name, text] : files) temp.Write("content" + std::to_string(version) + "/" + kAssets + name, text);
    const fs::path out = temp.Path() / ("out" + std::to_string(version));
    TestSupport::ToolRun run =
        TestSupport::GameToolProcess::Run({"pack", source.string(), out.string(), "--internal-version",
                                           std::to_string(version), "--key", keyFile.string()},
                                          temp.Path() / "pack.err");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return out;
  }
  // Makes a pack the client's built-in content, by copying it to the folder that StartClient names
  // as the read-only path.
  void Ship(const fs::path& out) {
    fs::create_directories(temp.Path() / "shipped");
    fs::copy_file(out / "resources.pack", temp.Path() / "shipped" / "resources.pack",
                  fs::copy_options::overwrite_existing);
  }
  // Changes fields of the version record `serve` hands out for `out`.
  static void EditRecord(const fs::path& out, const Reflect::VariantMap& changes) {
    // The file is read completely before the stream at the end truncates it. A key that the record
    // lacks fails the test and returns before writing, so a misspelt field can't go unnoticed as
    // an extra entry. Other fields keep their values, which makes repeated edits of one pack add
    // up.
    Reflect::VariantMap fields = Reflect::Json::Parse(fileText(out / "version-record.json")).AsMap();
    for (const auto& [key, value] : changes) {
      auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
      ASSERT_NE(it, fields.end()) << key;
      it->second = value;
    }
    std::ofstream(out / "version-record.json", std::ios::binary) << Reflect::Json::Write(Reflect::Variant(fields));
  }

  // `game-tool serve` of `out` on 127.0.0.1, the configuration pointing at it.
  std::unique_ptr<TestSupport::GameToolProcess> Serve(const fs::path& out, std::vector<std::string> faults = {}) {
    // Must come before StartClient, since it makes the configuration with the chosen ports and the
    // public key current. Calling it again while a client waits at a box points that client to the
    // new server. The server lives as long as the returned pointer, and extra options in `faults`
    // make it misbehave on purpose.
    std::vector<std::string> args = {"serve", "--root", out.string(), "--version-port", "0", "--resource-port", "0"};
    args.insert(args.end(), faults.begin(), faults.end());
    auto serve = std::make_unique<TestSupport::GameToolProcess>(args, temp.Path() / "serve.err");
    const std::string url = serve->AwaitLine("version server: http://127.0.0.1:");
    EXPECT_FALSE(url.empty()) << fileText(temp.Path() / "serve.err");
    resourceServer = serve->AwaitLine("resource server: ");
    std::string config = fileText(fs::path(GAME_RUNTIME_DIR) / "config" / "client.json");
    // An assertion inside a lambda leaves only the lambda, so a missing placeholder is reported
    // but the following steps still run. Only the first occurrence is replaced.
    auto replace = [&](const std::string& from, const std::string& to) {
      ASSERT_NE(config.find(from), std::string::npos) << from;
      config.replace(config.find(from), from.size(), to);
    };
    // The awaited text begins right after the prefix, with the port, so cutting at the first slash
    // leaves "41235" of "41235/...".
    replace("\"port\": 8090", "\"port\": " + url.substr(0, url.find('/')));
    replace("\"versionList\": \"\"", "\"versionList\": \"" + publicKey + "\"");
    Game::Runtime::BuildConfig::SetCurrent(Game::Runtime::BuildConfig::Load(temp.Write("client.json", config)));
    return serve;
  }

  // The start scene of a client whose entrance is the updatable mode, with the loading screen open.
  void StartClient() {
    // The read-write folder lies in the persistent directory and is not cleared here, so resources
    // from an earlier run are found again. Tests that need a fresh download remove it first.
    const std::string rw = (temp.Path() / "persistent" / "resources").string();
    const std::string shipped = (temp.Path() / "shipped").string();
    Engine::SceneManager::LoadSceneFromText(
        R"({"name": "Start", "objects": [{"name": "GameFramework", "components": [
          {"type": "Framework.BaseComponent", "fields": {"m_EditorResourceMode": false}}, {"type": "Framework.EventComponent"},
          {"type": "Framework.SettingComponent"}, {"type": "Framework.WebRequestComponent"},
          {"type": "Framework.DownloadComponent"},
          {"type": "Framework.ResourceComponent", "fields": {"m_ResourceMode": "Updatable",
            "m_ReadOnlyPath": ")" +
            shipped + R"(", "m_ReadWritePath": ")" + rw + R"("}},
          {"type": "Framework.UIComponent"}, {"type": "Game.Runtime.UIPackageManager"},
          {"type": "Game.Runtime.UINativeComponent"}, {"type": "Game.Runtime.PreLoadComponent"},
          {"type": "Framework.ProcedureComponent", "fields": {"m_AvailableProcedureTypeNames":
            ["Game.Runtime.ProcedureUpdatableMode", ")" +
            std::string(kPreLoad) + R"("],
            "m_EntranceProcedureTypeName": "Game.Runtime.ProcedureUpdatableMode"}}]},
          {"name": "Relay", "components": [{"type": "Game.Runtime.WebRequestEventRegister"}]}]})",
        "Start.json");
    // The components of the scene must exist before they are looked up. The loading form is opened
    // before any frame is run here, so it is there when the procedure starts to show its progress
    // and boxes; Element and BoxShown depend on it too.
    ClientApp::InitGameComponents();
    auto* native = Framework::GameEntry::GetComponent<Game::Runtime::UINativeComponent>();
    native->OpenUIForm(Game::Runtime::AssetUtility::GetNativeUIPath("loading_1000"));
    ASSERT_NE(LoadingUILogic::Instance(), nullptr);
  }
  // Ends the client at whatever point it has reached, even with a download in progress or a box
  // open. Neither the files nor the settings are removed, so the next StartClient acts like
  // launching the application again.
  void StopClient() {
    Engine::SceneManager::LoadSceneFromText(R"({"name": "Empty", "objects": []})", "Empty.json");
    player.RunFrame();
    Engine::Resources::UnloadAll();
    UIKit::Stage::Shutdown();
  }

  // Null before the procedures have started and again once another one is current, because the
  // cast fails for any other type. Tests therefore ask again in each frame instead of assuming it
  // is there.
  ProcedureUpdatableMode* Procedure() const {
    return dynamic_cast<ProcedureUpdatableMode*>(ClientApp::Procedure()->CurrentProcedure());
  }
  bool InPreLoad() const {
    Framework::ProcedureBase* current = ClientApp::Procedure()->CurrentProcedure();
    return current != nullptr && current->GetType().FullName() == kPreLoad;
  }

  // Resolves a dotted path below the main window of the loading screen. It needs the form that
  // StartClient opens.
  UIKit::GObject* Element(const std::string& path) const {
    return static_cast<UIKit::GComponent*>(LoadingUILogic::Instance()->MainWin.Get())->GetChildByPath(path);
  }
  // The page of controller c1 decides whether the box is visible; page 1 is the one with the box.
  // Its text alone would not do, as BoxText has to give "" when no box is open.
  bool BoxShown() const {
    return static_cast<UIKit::GComponent*>(Element("n10"))->GetController("c1")->selectedIndex() == 1;
  }
  std::string BoxText() const { return BoxShown() ? Element("n10.n10.n17")->text() : ""; }
  void Press(Answer answer) {
    // Clicking a hidden button would still call its handler, so the box is required to be open
    // first.
    ASSERT_TRUE(BoxShown());
    const char* button = answer == Answer::Yes ? "n10.n10.n15" : answer == Answer::No ? "n10.n10.n16" : "n10.n10.n18";
    // The click is delivered straight to the listeners of the button, without any touch position,
    // so layout and screen size play no part.
    UIKit::EventContext context;
    context.sender = context.initiator = Element(button);
    Element(button)->onClick().Call(context);
  }
  // Runs frames until the client shows a box or has left for preloading;
  // the box's text, "" for preloading.
  std::string Run() {
    // A box that a press failed to close would satisfy this condition as well, so expecting ""
    // after Press also proves that the box went away. If a box is open during preloading its text
    // wins; a run that reaches neither fails here and then also gives "".
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return BoxShown() || InPreLoad(); }))
        << "neither a box nor preloading";
    return BoxText();
  }
  // Gives the first file whose path contains the name, passing over files that end in .part, or ""
  // if there is none. The search is by substring, so names within one test should not contain each
  // other. The resource folder must exist, as the iterator throws otherwise.
  std::string Stored(const std::string& name) const {
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path() / "persistent" / "resources"))
      if (entry.path().string().find(name) != std::string::npos && entry.path().extension() != ".part")
        return entry.path();
    return {};
  }

  // Must stay declared before keyFile, whose initializer uses its path; members are built in the
  // order of declaration.
  TestSupport::TempFolder temp;
  fs::path keyFile = temp.Path() / "signing.pem";
  std::string publicKey;
  std::string resourceServer;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

TEST_F(ProcedureUpdatableModeTest, AFreshClientUpdatesFromV1AndASecondRunBringsOnlyWhatChangedInV2) {
  // Between the versions a.txt keeps seed and size, b.txt changes its seed and c.txt is new, so
  // the second run should fetch exactly two resources.
  const fs::path v1 = Pack(1, {{"a.txt", content('a', 3000)}, {"b.txt", content('b', 5000)}});
  {
    auto serve = Serve(v1);
    StartClient();
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Procedure(), nullptr);
    // The version is put together from the application version 1.0.3 set by the fixture, the value
    // the client also sends in its version request, and the internal resource version 1.
    EXPECT_EQ(ClientApp::Version, "1.0.3.8de72986.1");
    EXPECT_EQ(Element("n10.n32_Ver")->text(), "ver.1.0.3.8de72986.1");
    EXPECT_EQ(ClientApp::Resource()->InternalResourceVersion(), 1);
    EXPECT_NE(Stored("b.txt"), "");
    // Stops the client while its server still runs; the server itself ends with this block.
    StopClient();
  }
  const fs::path v2 =
      Pack(2, {{"a.txt", content('a', 3000)}, {"b.txt", content('B', 5000)}, {"c.txt", content('c', 700)}});
  auto serve = Serve(v2);
  StartClient();
  ProcedureUpdatableMode* procedure = nullptr;
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return (procedure = Procedure()) != nullptr; }));
  ASSERT_NE(procedure, nullptr);
  int updateCount = -1, successCount = -1;
  std::int64_t shownMax = -1;
  // The counters are copied in each frame before the client leaves, so the checks below use the
  // last values seen during the update and need not touch the procedure afterwards.
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] {
    if (InPreLoad()) return true;
    updateCount = procedure->m_UpdateCount;
    successCount = procedure->m_UpdateSuccessCount;
    shownMax = procedure->m_UpdateTotalZipLength;
    return false;
  }));
  EXPECT_EQ(updateCount, 2) << "b and c changed, a did not";
  EXPECT_EQ(successCount, 2);
  EXPECT_GT(shownMax, 0);
  EXPECT_EQ(ClientApp::Resource()->InternalResourceVersion(), 2);
}

TEST_F(ProcedureUpdatableModeTest, AForcedUpdateShowsOnlyTheOkBoxWhichOpensTheAddressAndQuits) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  // The field holds version and address separated by a bar. Version 1.2.0 is above the client's
  // 1.0.3, and the force flag turns the question into a box with only an OK button.
  EditRecord(v1, {{"appUpdateUrl", "1.2.0|https://example.com/app.apk"}, {"forceUpdateApp", 1}});
  auto serve = Serve(v1);
  StartClient();
  EXPECT_EQ(Run(), Lang::GetLang(1002));
  // The list of opened addresses is static and keeps growing across tests, so the check compares
  // with its size before the press.
  const std::size_t opened = Engine::Application::openedURLs().size();
  Press(Answer::OK);
  ASSERT_EQ(Engine::Application::openedURLs().size(), opened + 1);
  EXPECT_EQ(Engine::Application::openedURLs().back(), "https://example.com/app.apk");
  EXPECT_TRUE(Engine::Application::isQuitting());
  EXPECT_EQ(ClientApp::Version, std::nullopt) << "the version check does not go on";
}

TEST_F(ProcedureUpdatableModeTest, AnOptionalUpdateRefusedIsSkippedForADayAndAskedAgainForANewVersion) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  std::int64_t now = 638000000000000000;
  // The clock reads `now` by reference, so each step below moves the time by assigning to it.
  ProcedureUpdatableMode::SetClock([&] { return now; });
  struct Step {
    const char* offered;
    std::int64_t later;  // ticks since the refusal
    bool asks;
  };
  // One refusal at the first step; each later step is a new run.
  const Step steps[] = {{"1.2.0", 0, true},
                        {"1.2.0", ProcedureUpdatableMode::kSkipTicks - 1, false},
                        {"1.2.0", ProcedureUpdatableMode::kSkipTicks, true},
                        {"1.3", 0, true},
                        {"1.0.3", 0, false},
                        {"1.0.2", 0, false}};
  const std::int64_t refusedAt = now;
  const std::size_t opened = Engine::Application::openedURLs().size();
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.offered) + " after " + std::to_string(step.later));
    now = refusedAt + step.later;
    EditRecord(v1, {{"appUpdateUrl", std::string(step.offered) + "|https://example.com/app.apk"}});
    auto serve = Serve(v1);
    StartClient();
    const std::string box = Run();
    if (step.asks) {
      EXPECT_EQ(box, Lang::GetLang(1001));
      if (&step == &steps[0]) {
        Press(Answer::No);
        EXPECT_EQ(Run(), "") << "a refusal goes on with the version check";
        // The stored value has the refused version and the time of the refusal, which are the two
        // things that decide whether later runs ask.
        EXPECT_EQ(ClientApp::Setting()->GetString("SkipForceUpdateApp"), "1.2.0|" + std::to_string(refusedAt));
      }
    } else {
      EXPECT_EQ(box, "");
    }
    StopClient();
  }
  EXPECT_EQ(Engine::Application::openedURLs().size(), opened) << "a refusal opens nothing";
}

TEST_F(ProcedureUpdatableModeTest, AnOfferedVersionThatIsNoVersionFailsTheRequestWithItsBox) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  // ParseVersion throws for "1.x". The client is expected to treat this like a failed version
  // request, with the same box text 1003 as for a refused or garbled answer.
  EditRecord(v1, {{"appUpdateUrl", "1.x|https://example.com/app.apk"}});
  auto serve = Serve(v1);
  StartClient();
  EXPECT_EQ(Run(), Lang::GetLang(1003));
}

TEST_F(ProcedureUpdatableModeTest, AnUpdateAddressWithoutVersionShowsItsBoxWhileTheCheckGoesOn) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  EditRecord(v1, {{"appUpdateUrl", "https://example.com/app.apk"}});
  auto serve = Serve(v1);
  StartClient();
  // Run would stop at the open box, so this waits for preloading itself: the box must not hold up
  // the check.
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return InPreLoad(); }));
  EXPECT_EQ(BoxText(), Lang::GetLang(1002));
  EXPECT_EQ(ClientApp::Version, "1.0.3.8de72986.1");
}

TEST_F(ProcedureUpdatableModeTest, WhitelistNoAsksAgainWithoutTheDeviceIdAndYesGoesOn) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  EditRecord(v1, {{"whiteList", 0}});
  auto serve = Serve(v1);
  StartClient();
  EXPECT_EQ(Run(), Lang::GetLang(2005));
  EXPECT_THAT(serve->AwaitLine("version request: "), HasSubstr("mac=device-abc"));
  Press(Answer::No);
  EXPECT_EQ(Run(), Lang::GetLang(2005));
  // The box text is the same as before, so it can't show by itself that anything happened after
  // No. The proof is a second request whose device id is replaced by the marker
  // "#no_used_whitelist#", with %23 as the encoded #.
  EXPECT_THAT(serve->AwaitLine("version request: version=8de72986&platform=&mac=%23no_used_whitelist%23"),
              testing::Not(testing::IsEmpty()))
      << "the second request";
  Press(Answer::Yes);
  EXPECT_EQ(Run(), "");
}

TEST_F(ProcedureUpdatableModeTest, UpdateServersRotatePerStepWithTheirOwnCounters) {
  const fs::path v1 = Pack(1, {{"a.txt", "a"}});
  std::mutex mutex;
  std::vector<std::string> asked;  // "server path", in order
  // The returned handler keeps index and failLists by value, because these parameters are gone
  // when it runs. It refers to mutex and asked, which are declared before the servers and so
  // outlive them.
  auto server = [&](int index, bool failLists) {
    return std::make_unique<TestSupport::LocalHttpServer>([&, index, failLists](const TestSupport::HttpRequest& r) {
      const std::string file = r.path.substr(r.path.rfind('/') + 1);
      // The name is cut at its first dot, so what follows it does not matter: a request for a file
      // a.txt at server 0 is noted as "0 a".
      const std::string seen = std::to_string(index) + " " + file.substr(0, file.find('.'));
      std::lock_guard lock(mutex);
      // A retry of the same request inside one step counts once.
      if (asked.empty() || asked.back() != seen) asked.push_back(seen);
      if (failLists && file.starts_with("version-list")) return TestSupport::HttpReply{404};
      // The leading slash has to go, because appending an absolute path to a filesystem path
      // replaces it instead of extending it.
      return TestSupport::HttpReply{200, fileText(v1 / r.path.substr(1))};
    });
  };
  auto s0 = server(0, true), s1 = server(1, false), s2 = server(2, false);
  EditRecord(v1, {{"updateUrlList", Reflect::VariantList{Reflect::Variant(s0->Url("")), Reflect::Variant(s1->Url("")),
                                                         Reflect::Variant(s2->Url(""))}}});
  auto serve = Serve(v1);
  StartClient();
  // Server 0 answers 404 for the list, which gives the box; OK moves the version check on to
  // server 1. The resource step then starts at 0 again, and server 0 does deliver resources, so
  // server 2 is never asked.
  EXPECT_EQ(Run(), Lang::GetLang(1006));
  Press(Answer::OK);
  EXPECT_EQ(Run(), "");
  std::lock_guard lock(mutex);
  EXPECT_THAT(asked, testing::ElementsAre("0 version-list-1", "1 version-list-1", "0 a"))
      << "the version check takes entries 0 then 1, the resource check its own entry 0";
  EXPECT_EQ(Procedure(), nullptr);
}

TEST_F(ProcedureUpdatableModeTest, OnMobileDataOnlyMoreThanFiveWholeMegabytesAsk) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  struct Case {
    std::size_t bytes;
    bool asks;
  };
  // 6291456 bytes are exactly 6 * 1048576. One byte less counts as 5 whole megabytes, which is not
  // more than five, so it downloads without a question.
  for (const Case& c : {Case{6291455, false}, Case{6291456, true}}) {
    SCOPED_TRACE(c.bytes);
    fs::remove_all(temp.Path() / "persistent" / "resources");
    // The remainder gives each case its own version and folders: 6291455 % 7 + 1 is 3 and 6291456
    // % 7 + 1 is 4.
    const fs::path out = Pack(static_cast<int>(c.bytes % 7) + 1, {{"big.bin", content('z', c.bytes)}});
    auto serve = Serve(out);
    StartClient();
    if (c.asks) {
      // The figure in the box is the full length of the resource, not its compressed size,
      // although this content compresses well.
      EXPECT_EQ(Run(), Lang::GetLang(1009, {Game::Runtime::MathUtillty::GetSizeString(static_cast<float>(c.bytes))}));
      Press(Answer::Yes);
    }
    EXPECT_EQ(Run(), "");
    // If the resource was not stored, Stored gives an empty path and file_size throws, which fails
    // the test too.
    EXPECT_EQ(fs::file_size(Stored("big.bin")), c.bytes);
    StopClient();
  }
}

TEST_F(ProcedureUpdatableModeTest, MobileDataNoQuitsWithoutDownloading) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The smallest size that brings up the question, as the previous test shows.
  const fs::path out = Pack(1, {{"big.bin", content('z', 6291456)}});
  auto serve = Serve(out);
  StartClient();
  EXPECT_THAT(Run(), HasSubstr("No wifi connection"));
  Press(Answer::No);
  EXPECT_TRUE(Engine::Application::isQuitting());
  EXPECT_FALSE(ClientApp::Resource()->IsUpdating());
}

TEST_F(ProcedureUpdatableModeTest, OnAndroidFreeSpaceBelowTheTotalAsks) {
  Engine::Application::SetPlatform("Android");
  const std::string data = content('f', 4000);
  const fs::path out = Pack(1, {{"f.txt", data}});
  struct Case {
    std::int64_t free;
    bool asks;
  };
  // The total is 4000 bytes, so exactly 4000 free is enough and 3999 is not. Zero is expected to
  // raise no question although it is below the total.
  for (const Case& c : {Case{0, false}, Case{4000, false}, Case{1, true}, Case{3999, true}}) {
    SCOPED_TRACE(c.free);
    fs::remove_all(temp.Path() / "persistent" / "resources");
    Engine::SdkActivity::SetFreeSpace(c.free);
    auto serve = Serve(out);
    StartClient();
    if (c.asks) {
      EXPECT_EQ(Run(), Lang::GetLang(1008, {Game::Runtime::MathUtillty::GetSizeString(4000)}));
      Press(Answer::Yes);
    }
    EXPECT_EQ(Run(), "");
    StopClient();
  }
  // A failed answer carries no figure: nothing is known against the download.
  fs::remove_all(temp.Path() / "persistent" / "resources");
  // One free byte would bring up the box if it were used; the failure set next must keep the
  // client from using it.
  Engine::SdkActivity::SetFreeSpace(1);
  Engine::SdkActivity::SetFailure("Execute", 3);
  auto serve = Serve(out);
  StartClient();
  EXPECT_EQ(Run(), "");
  Engine::SdkActivity::SetFailure("Execute", 0);
}

TEST_F(ProcedureUpdatableModeTest, WithoutNetworkTheOkBoxAsksAgain) {
  const fs::path out = Pack(1, {{"a.txt", "a"}});
  auto serve = Serve(out);
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  StartClient();
  EXPECT_EQ(Run(), Lang::GetLang(1000));
  // Still offline, so this press has to lead to the same box again; only the press after the
  // network returns may go on.
  Press(Answer::OK);
  EXPECT_EQ(Run(), Lang::GetLang(1000));
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Press(Answer::OK);
  EXPECT_EQ(Run(), "");
}

TEST_F(ProcedureUpdatableModeTest, EachServerFaultShowsItsBoxAndOkRecovers) {
  const fs::path out = Pack(1, {{"a.txt", content('a', 3000)}, {"b.txt", content('b', 3000)}});
  const std::string b = "Assets/Game/BuildResources/b.txt";
  struct Case {
    std::vector<std::string> faults;
    int text;
    bool versionFault;  // recovers once a sound server answers
  };
  // The first two cases misbehave for as long as the server runs, so recovery needs a new one. The
  // other two stop after three bad answers, which is enough to end in a box, and the same server
  // then delivers the resource.
  const Case cases[] = {{{"--refuse", "closed for maintenance"}, 1003, true},
                        {{"--garbage"}, 1003, true},
                        {{"--fail-resource", b, "--fault-times", "3"}, 1005, false},
                        {{"--truncate-resource", b, "--fault-times", "3"}, 1005, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults.front());
    fs::remove_all(temp.Path() / "persistent" / "resources");
    auto serve = Serve(out, c.faults);
    StartClient();
    EXPECT_EQ(Run(), Lang::GetLang(c.text));
    // The new server and its configuration have to be in place before OK is pressed, because the
    // press sends the request again. The old server is released only after the new one is up.
    if (c.versionFault) serve = Serve(out);
    Press(Answer::OK);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(fileText(Stored("b.txt")), content('b', 3000));
    StopClient();
  }
}

TEST_F(ProcedureUpdatableModeTest, ADownloadCutShortByTheClientsEndFinishesOnTheNextRun) {
  const fs::path out = Pack(1, {{"a.txt", content('a', 3000)}, {"b.txt", content('b', 200000)}});
  {
    auto serve = Serve(out, {"--stall-resource", "Assets/Game/BuildResources/b.txt"});
    StartClient();
    ProcedureUpdatableMode* procedure = nullptr;
    // Until part of the stalled resource has arrived.
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] {
      procedure = Procedure();
      if (procedure == nullptr) return false;
      for (const Game::Runtime::UpdateLengthData& d : procedure->m_UpdateLengthData)
        if (d.Name.ends_with("b.txt") && d.Length > 0) return true;
      return false;
    }));
    EXPECT_FALSE(InPreLoad());
    StopClient();
  }
  auto serve = Serve(out);
  StartClient();
  EXPECT_EQ(Run(), "");
  // The complete content is compared, so leftovers of the interrupted download that were joined
  // wrongly would show up here.
  EXPECT_EQ(fileText(Stored("b.txt")), content('b', 200000));
}

TEST_F(ProcedureUpdatableModeTest, UpdatesFromAPlainStaticFileServer) {
  // The file in a subfolder checks that the addresses the client builds match the folder layout of
  // the pack, as this server does nothing but map paths to files.
  const fs::path v1 = Pack(1, {{"a.txt", content('a', 3000)}, {"dir/b.txt", content('b', 9000)}});
  StaticFileServer files(v1);
  ASSERT_GT(files.Port(), 0) << "python3 -m http.server did not start";
  // The version record still comes from `serve`; only the resources are directed to the static
  // server. Its port is known only once it runs, so the edit follows its start.
  EditRecord(v1, {{"updateUrlList",
                   Reflect::VariantList{Reflect::Variant("http://127.0.0.1:" + std::to_string(files.Port()))}}});
  auto serve = Serve(v1);
  StartClient();
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(fileText(Stored("b.txt")), content('b', 9000));
  EXPECT_EQ(ClientApp::Resource()->UpdatePrefixUri(), "http://127.0.0.1:" + std::to_string(files.Port()));
}

// What the procedure counts for one resource right after each of its update events.
struct AccountingRecorder {
  struct Seen {
    std::string kind;
    bool listed = false;  // the resource has an entry in the length list
    int length = 0;
    double shown = 0;      // the bar's value
    std::int64_t sum = 0;  // of the list
  };
  void Record(const std::string& kind, const std::string& name) {
    // Events carry the full resource name, so the match is by ending; events of other resources
    // are ignored.
    if (!name.ends_with(resource)) return;
    Seen s{kind};
    // The sum runs over the whole list, not just the watched resource, so that it can be compared
    // with the value of the bar.
    for (const Game::Runtime::UpdateLengthData& d : procedure->m_UpdateLengthData) {
      s.sum += d.Length;
      if (d.Name == name) s.listed = true, s.length = d.Length;
    }
    s.shown = bar->value();
    seen.push_back(s);
  }
  void OnStart(Reflect::Object*, Framework::GameEventArgs& e) {
    // The cast is valid only because each handler is subscribed under the id of its own event
    // type; swapping the subscriptions would read the wrong object.
    Record("start", static_cast<Framework::ResourceUpdateStartEventArgs&>(e).Name);
  }
  void OnFailure(Reflect::Object*, Framework::GameEventArgs& e) {
    Record("failure", static_cast<Framework::ResourceUpdateFailureEventArgs&>(e).Name);
  }
  void OnSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
    Record("success", static_cast<Framework::ResourceUpdateSuccessEventArgs&>(e).Name);
  }

  // Has to stay the first field, since the recorder is created with just this value in braces.
  std::string resource;
  ProcedureUpdatableMode* procedure = nullptr;
  UIKit::GProgressBar* bar = nullptr;
  std::vector<Seen> seen;
};

TEST_F(ProcedureUpdatableModeTest, ARetriedResourceLeavesTheProgressUntilItStartsAgain) {
  const fs::path out = Pack(1, {{"a.txt", content('a', 3000)}, {"b.txt", content('b', 200000)}});
  // One cut answer is retried silently, unlike the three in the test of server faults, which end
  // in a box.
  auto serve = Serve(out, {"--truncate-resource", "Assets/Game/BuildResources/b.txt", "--fault-times", "1"});
  StartClient();
  AccountingRecorder recorder{"b.txt"};
  recorder.bar = static_cast<UIKit::GProgressBar*>(Element("n10.n9"));
  // Subscribed after the procedure, so each record sees what the procedure made of the event.
  ASSERT_TRUE(
      TestSupport::PlayerFrames::RunUntil(player, [&] { return (recorder.procedure = Procedure()) != nullptr; }));
  using Framework::EventHandler;
  Framework::EventComponent* events = ClientApp::Event();
  events->Subscribe(Framework::ResourceUpdateStartEventArgs::EventId(),
                    EventHandler::Of(&recorder, &AccountingRecorder::OnStart));
  events->Subscribe(Framework::ResourceUpdateFailureEventArgs::EventId(),
                    EventHandler::Of(&recorder, &AccountingRecorder::OnFailure));
  events->Subscribe(Framework::ResourceUpdateSuccessEventArgs::EventId(),
                    EventHandler::Of(&recorder, &AccountingRecorder::OnSuccess));
  std::int64_t total = -1;
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] {
    if (InPreLoad()) return true;
    total = recorder.procedure->m_UpdateTotalZipLength;
    return false;
  }));
  // Must stop the test on a mismatch, as the checks below index into the records.
  ASSERT_EQ(recorder.seen.size(), 4u) << "start, failure, start again, success";
  const auto& failure = recorder.seen[1];
  EXPECT_EQ(failure.kind, "failure");
  EXPECT_FALSE(failure.listed) << "its bytes left the sum";
  // The bar must follow the list at once: bytes of the failed attempt that stayed in it would be
  // counted twice after the retry.
  EXPECT_EQ(failure.shown, static_cast<double>(failure.sum));
  const auto& again = recorder.seen[2];
  EXPECT_EQ(again.kind, "start");
  EXPECT_TRUE(again.listed);
  EXPECT_EQ(again.length, 0);
  const auto& success = recorder.seen[3];
  EXPECT_EQ(success.kind, "success");
  // The total includes a.txt, so this holds only once that has finished too; the retried b.txt is
  // expected to end last.
  EXPECT_EQ(success.shown, static_cast<double>(total)) << "every compressed byte counted once at the end";
  EXPECT_EQ(BoxText(), "") << "a retry that succeeds shows no box";
  StopClient();  // before the recorder goes
}

// These functions are static and need neither client nor server, so the fixture is left out.
TEST(ProcedureUpdatableModeVersions, CompareNumericallyComponentByComponent) {
  using V = std::vector<int>;
  EXPECT_EQ(ProcedureUpdatableMode::ParseVersion("1.10.0"), (V{1, 10, 0}));
  EXPECT_GT(ProcedureUpdatableMode::CompareVersions(V{1, 10}, V{1, 9}), 0);
  EXPECT_LT(ProcedureUpdatableMode::CompareVersions(V{1, 1, 9}, V{1, 2, 0}), 0);
  EXPECT_EQ(ProcedureUpdatableMode::CompareVersions(V{1, 2, 0}, V{1, 2, 0}), 0);
  // A missing component is not taken as zero: with an equal beginning the shorter version is the
  // lower one.
  EXPECT_LT(ProcedureUpdatableMode::CompareVersions(V{1, 2}, V{1, 2, 0}), 0);
  EXPECT_EQ(ProcedureUpdatableMode::NormalizedVersion(ProcedureUpdatableMode::ParseVersion("01.02.003")), "1.2.3");
  // Two to four components are expected, each made of digits only. "-0.1" has to fail on its sign,
  // since its first number is just 0, and 99999999999 is too large for an int.
  for (const char* bad : {"", "1", "1.", "1.x", "-1.2", "-0.1", "+1.2", "1.2.3.4.5", " 1.2", "1..2", "99999999999.1"})
    EXPECT_THROW(ProcedureUpdatableMode::ParseVersion(bad), std::invalid_argument) << bad;
}

}  // namespace UpdatableModeTest

namespace UpdatableModeTest {

// The loading screen drawn headless while the procedure runs; the pictures go
// to pictures/ beside the executables.
class ProcedureUpdatableModePicture : public ProcedureUpdatableModeTest {
 protected:
  ProcedureUpdatableModePicture() { Engine::GraphicsDevice::Start(1280, 720); }
  ~ProcedureUpdatableModePicture() override {
    // The client has to go while the device still exists; the base destructor also stops it, but
    // runs only after this one has shut the device down.
    StopClient();
    Engine::GraphicsDevice::Stop();
  }

  // A texel of the screen, x from the left and y from the top.
  const std::uint8_t* At(int x, int y) const { return &rgba_[(static_cast<std::size_t>(719 - y) * 1280 + x) * 4]; }
  // Runs one more frame, keeps its pixels in rgba_ for At and writes them as a PNG. At is
  // therefore valid only after a Draw, and pointers from it end with the next one.
  void Draw(const std::string& name) {
    player.RunFrame();
    Engine::Render::RenderDevice::SetTarget(0);
    // The rows arrive from the bottom up, which At reverses: for y = 659 it reads row 719 - 659 =
    // 60.
    rgba_ = Engine::Render::RenderDevice::ReadPixels(0, 0, 1280, 720);
    std::vector<std::uint8_t> opaque = rgba_;
    // Only the copy for the picture is made opaque, so the file does not look transparent in a
    // viewer while rgba_ keeps the alpha that was read.
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    Engine::Texture2D screen(1280, 720);
    screen.LoadRawTextureData(opaque.data(), opaque.size());
    const Reflect::Bytes png = screen.EncodeToPNG();
    const fs::path picture = fs::path(GAME_RUNTIME_DIR) / "pictures" / name;
    fs::create_directories(picture.parent_path());
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  std::vector<std::uint8_t> rgba_;
};

TEST_F(ProcedureUpdatableModePicture, DuringADownload) {
  const fs::path out =
      Pack(1, {{"a.txt", content('a', 3000)}, {"b.bin", std::string(300000, 'q') + content('b', 300000)}});
  auto serve = Serve(out, {"--stall-resource", "Assets/Game/BuildResources/b.bin"});
  StartClient();
  ProcedureUpdatableMode* procedure = nullptr;
  // Waits until a.txt is done, b.bin has partly arrived and stalled, and the download text is
  // filled, so that the picture shows all of them at once.
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] {
    procedure = Procedure();
    if (procedure == nullptr || procedure->m_UpdateSuccessCount < 1) return false;
    for (const Game::Runtime::UpdateLengthData& d : procedure->m_UpdateLengthData)
      if (d.Name.ends_with("b.bin") && d.Length > 0) return !Element("n10.n33_Download")->text().empty();
    return false;
  }));
  Draw("updatable-downloading.png");
  EXPECT_THAT(Element("n10.n6")->text(), testing::StartsWith(Lang::GetLang(1007) + "("));
  EXPECT_THAT(Element("n10.n33_Download")->text(), testing::EndsWith("B"));
  EXPECT_FALSE(BoxShown());
  // Part of the bar (x 120..1160 at y 646..672) is filled: green at its start.
  const std::uint8_t* filled = At(122, 659);
  EXPECT_GT(filled[1], filled[0] + 20) << "green";
}

TEST_F(ProcedureUpdatableModePicture, TheMobileDataBox) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // 7340032 bytes are 7 * 1048576, clearly above the five whole megabytes that pass without a
  // question.
  const fs::path out = Pack(1, {{"big.bin", content('z', 7340032)}});
  auto serve = Serve(out);
  StartClient();
  EXPECT_EQ(Run(), Lang::GetLang(1009, {Game::Runtime::MathUtillty::GetSizeString(7340032)}));
  Draw("updatable-mobile-data.png");
  // The box lies above the dimmed screen: a blue-grey panel and a golden Yes button.
  const std::uint8_t* panel = At(445, 300);
  EXPECT_GT(panel[2], panel[0]);
  const std::uint8_t* yes = At(500, 412);
  EXPECT_GT(yes[0], yes[2] + 60);
}

}  // namespace UpdatableModeTest
