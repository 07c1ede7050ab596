/*
 * Packs small content versions, serves one of them and steps a player until the resource component
 * has answered. A test usually calls PackVersion, perhaps Ship, then Serve and Update, and checks
 * the outcome with Load, EventsOf or ExpectStoredFilesVerify. Update turns the component's
 * callbacks into one UpdateRun, while the event handlers append to `events`. The hooks onStep and
 * beforeResources let a test step in while an update is under way. The server returned by Serve
 * belongs to the caller and has to live as long as downloads are expected.
 */
#pragma once
// The client's resource component in updatable mode against the real resource
// server of `game-tool serve`, started in-process on 127.0.0.1, with content
// packed by `game-tool pack`'s own code under a key made for the test. It runs
// the update chain the updatable-mode procedure runs: check the version list,
// update it with the record's figures, check the resources, update them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PackCommand.h"
#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/player/Player.h"
#include "engine/resources/TextAsset.h"
#include "framework/event/EventComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/resource/Crc32.h"
#include "pack/Ed25519PrivateKey.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/ReadWriteResources.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateChangedEventArgs.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/resource/VersionList.h"
#include "framework/webrequest/DownloadComponent.h"
#include "support/PlayerFrames.h"
#include "game/GameTypes.h"
#include "reflect/Json.h"
#include "serve/ResourceServer.h"

namespace ToolsTest {

namespace fs = std::filesystem;

// One of the four update events, as the updatable-mode procedure reads it.
struct UpdateEvent {
  std::string kind;  // start, changed, success, failure
  std::string name;
  std::int64_t length = 0;  // start, changed: current; success: unpacked
  std::int64_t zipLength = 0;
  int retryCount = 0;
  int totalRetryCount = 0;
  std::string error;
};

// What the resource check reported. The -1 defaults tell a check that never answered from one that
// reported zero resources or bytes.
struct CheckResult {
  bool needUpdate = false;
  int removed = -1;
  int count = -1;
  std::int64_t total = -1, totalZip = -1;
};

// How far one Update call came. A non-empty versionListError means that the chain stopped there,
// so `check` keeps its defaults and allSucceeded stays empty.
struct UpdateRun {
  Framework::CheckVersionListResult versionList = Framework::CheckVersionListResult::NeedUpdate;
  std::string versionListError;
  CheckResult check;
  std::optional<bool> allSucceeded;
};

// Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
// empty string.
inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UpdateFixture : public testing::Test {
 protected:
  UpdateFixture() {
    Game::Runtime::RegisterTypes();
    // The temporary stream closes at the end of this statement, so the key file is complete before
    // PackVersion hands its path to the packer.
    std::ofstream(keyFile, std::ios::binary) << key.ToPem();
    root = new Engine::GameObject("Framework");
    auto* events = root->AddComponent<Framework::EventComponent>();
    downloads = root->AddComponent<Framework::DownloadComponent>();
    resources = root->AddComponent<Framework::ResourceComponent>();
    resources->SetResourceMode(Framework::ResourceMode::Updatable);
    // This folder does not exist until Ship creates it, so a test that never ships runs without a
    // shipped pack.
    resources->SetReadOnlyPath((temp.Path() / "shipped").string());
    resources->SetReadWritePath(ReadWrite().string());
    // The public half of the key that PackVersion signs with by default. A version packed with
    // another signingKey therefore does not match what the component was given.
    resources->SetVersionListPublicKey(key.PublicKey().ToBase64());
    using Framework::EventHandler;
    events->Subscribe(Framework::ResourceUpdateStartEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateFixture::OnStart));
    events->Subscribe(Framework::ResourceUpdateChangedEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateFixture::OnChanged));
    events->Subscribe(Framework::ResourceUpdateSuccessEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateFixture::OnSuccess));
    events->Subscribe(Framework::ResourceUpdateFailureEventArgs::EventId(),
                      EventHandler::Of(this, &UpdateFixture::OnFailure));
  }

  fs::path ReadWrite() const { return temp.Path() / "rw"; }

  // Packs `files` (asset path -> contents) as internal resource version `version`.
  fs::path PackVersion(int version, const std::map<std::string, std::string>& files, const fs::path& signingKey = {}) {
    // Source and output folders are named after the version, so several versions can exist side by
    // side, for example content1 and out1 beside content2 and out2. The source is emptied first,
    // so packing a version again does not carry over files missing from the new `files`.
    const fs::path source = temp.Path() / ("content" + std::to_string(version));
    fs::remove_all(source);
    for (const auto& [name, text] : files) {
      // Asset paths may contain folders, which a file stream does not create by itself.
      fs::create_directories((source / name).parent_path());
      std::ofstream(source / name, std::ios::binary) << text;
    }
    const fs::path out = temp.Path() / ("out" + std::to_string(version));
    GameTool::PackOptions options;
    options.source = source;
    options.out = out;
    options.internalResourceVersion = version;
    options.keyFile = signingKey.empty() ? keyFile : signingKey;
    GameTool::Pack(options);
    std::cout.flush();
    return out;
  }

  // The application ships `out`'s pack.
  void Ship(const fs::path& out) {
    // Only the pack file is copied, not the record or the version list. Overwriting lets a later
    // Ship replace an earlier one.
    fs::create_directories(temp.Path() / "shipped");
    fs::copy_file(out / Framework::ResourceComponent::kPackFileName,
                  temp.Path() / "shipped" / Framework::ResourceComponent::kPackFileName,
                  fs::copy_options::overwrite_existing);
  }

  std::unique_ptr<GameTool::ResourceServer> Serve(const fs::path& out, GameTool::ResourceServerOptions options = {}) {
    // Port 0 lets the system pick a free port, so tests do not collide. The port and root in the
    // caller's options are replaced; the rest is passed on.
    options.port = 0;
    options.root = out.string();
    auto server = std::make_unique<GameTool::ResourceServer>(std::move(options));
    server->Start();
    // The address has to be read after Start, because the port is not known before. Serving
    // another version later points the component at the new server.
    resources->SetUpdatePrefixUri(server->Url());
    return server;
  }

  // Parses the record that the packer wrote beside its output; the version and the figures below
  // are both read from it.
  static Reflect::Variant Record(const fs::path& out) {
    return Reflect::Json::Parse(readText(out / "version-record.json"));
  }
  static int VersionOf(const fs::path& out) { return static_cast<int>(Record(out).Get("patchNo").AsInt()); }
  // The four figures of `out`'s version record.
  static Framework::VersionListFigures FiguresOf(const fs::path& out) {
    Reflect::Variant r = Record(out);
    auto figure = [&](const char* key) { return r.Get(key).AsInt(); };
    // The order is length, hash, zip length, zip hash. The hashes are narrowed to the signed 32
    // bits that the figures hold.
    return {figure("versionListLength"), static_cast<std::int32_t>(figure("versionListHashCode")),
            figure("versionListZipLength"), static_cast<std::int32_t>(figure("versionListZipHashCode"))};
  }
  // Reads the list directly from the packer's output, without server or component, so a test can
  // compare what was stored with what was packed. For version 7 the file is version-list-7.dat.
  static Framework::VersionList ListOf(const fs::path& out) {
    const std::string file = "version-list-" + std::to_string(VersionOf(out)) + ".dat";
    Reflect::Bytes text = Framework::VersionList::Unpack(Framework::FileBytes::Read(out / file), FiguresOf(out), file);
    return Framework::VersionList::Parse(text, file, nullptr);
  }

  // The chain of the updatable-mode procedure, up to the end of the update,
  // with the figures of `out`'s record (or those given).
  UpdateRun Update(const fs::path& out, std::optional<Framework::VersionListFigures> figures = std::nullopt) {
    UpdateRun run;
    // With any answer but NeedUpdate the download is skipped and the chain goes on with the
    // resource check.
    run.versionList = resources->CheckVersionList(VersionOf(out));
    if (run.versionList == Framework::CheckVersionListResult::NeedUpdate) {
      // Passing figures of its own lets a test announce a list that differs from the one being
      // served.
      Framework::VersionListFigures f = figures.value_or(FiguresOf(out));
      bool done = false;
      resources->UpdateVersionList(
          f.length, f.hashCode, f.zipLength, f.zipHashCode,
          [&](const std::string&, const std::string&) {
            done = true;
            // The stored step is reported from inside the component's callback, so an onStep hook
            // runs before the callback returns.
            Step("version list stored");
          },
          [&](const std::string&, const std::string& error) { run.versionListError = error, done = true; });
      // Reported once the request is made and before this method runs a frame, so a hook can act
      // while the answer is still awaited.
      Step("version list asked");
      EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return done; }));
      // Without a version list there is nothing to check the resources against, so the later steps
      // are left out.
      if (!run.versionListError.empty()) return run;
    }
    bool checked = false;
    resources->CheckResources(
        [&](bool need, int removed, int count, std::int64_t total, std::int64_t zip) {
          run.check = {need, removed, count, total, zip};
          checked = true;
        },
        [&](const std::string& error) { ADD_FAILURE() << error, checked = true; });
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return checked; }));
    // The check's figures are already in run.check here, so a hook can change the files or the
    // server between the check and the update.
    if (beforeResources) beforeResources();
    // The optional separates "not finished" from "finished with failures": the wait ends on true
    // and on false alike.
    resources->UpdateResources([&](bool all) { run.allSucceeded = all; });
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(
        player, [&] { return run.allSucceeded.has_value(); }, 30));
    return run;
  }

  // The asset's bytes (the name of a template's root), or the error of its load.
  std::string Load(const std::string& assetName, std::string* error = nullptr) {
    bool done = false;
    std::string bytes, failure;
    resources->LoadAsset(
        assetName,
        [&](const std::string&, Engine::Object* asset, const std::any&) {
          if (auto* text = dynamic_cast<Engine::TextAsset*>(asset)) bytes = text->text();
          if (auto* t = dynamic_cast<Engine::ObjectTemplate*>(asset)) bytes = t->root().name;
          // The contents are copied out before the asset is unloaded, so nothing read here depends
          // on it afterwards.
          resources->UnloadAsset(asset);
          done = true;
        },
        [&](const std::string&, const std::string& e, const std::any&) { failure = e, done = true; });
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return done; }));
    if (error != nullptr)
      *error = failure;
    else
      EXPECT_EQ(failure, "") << assetName;
    return bytes;
  }

  // Every resource file the read-write folder holds, checked against `list`.
  void ExpectStoredFilesVerify(const Framework::VersionList& list) const {
    Framework::ReadWriteResources folder(ReadWrite());
    std::map<fs::path, const Framework::ResourceInfo*> byPath;
    for (const Framework::ResourceInfo& r : list.Resources()) byPath[folder.ResourcePath(r)] = &r;
    if (!fs::exists(ReadWrite() / "res")) return;  // nothing stored
    for (const auto& entry : fs::recursive_directory_iterator(ReadWrite() / "res")) {
      if (!entry.is_regular_file()) continue;
      const std::string extension = entry.path().extension().string();
      // Files with these extensions are passed over, so the check can also be used after an
      // interrupted update.
      if (extension == ".part" || extension == ".tmp") continue;
      auto it = byPath.find(entry.path());
      // A fatal assertion leaves this method at the first unknown file, so the iterator is not
      // dereferenced at the end of the map.
      ASSERT_NE(it, byPath.end()) << entry.path() << " is no resource of the list";
      Reflect::Bytes bytes = Framework::FileBytes::Read(entry.path());
      // Compared with the unpacked length and hash, not with the zip figures.
      EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), it->second->length) << entry.path();
      EXPECT_EQ(Framework::Crc32::Of(bytes), it->second->hashCode) << entry.path();
    }
  }

  // Copies the events of one resource in the order they arrived, so a test can read its start,
  // changes and end as a sequence.
  std::vector<UpdateEvent> EventsOf(const std::string& name) const {
    std::vector<UpdateEvent> of;
    for (const UpdateEvent& e : events)
      if (e.name == name) of.push_back(e);
    return of;
  }

  // The handlers cast without a check; this holds because the constructor subscribes each of them
  // under the event id of the type it casts to.
  void OnStart(Reflect::Object*, Framework::GameEventArgs& e) {
    auto& a = static_cast<Framework::ResourceUpdateStartEventArgs&>(e);
    events.push_back({"start", a.Name, a.CurrentLength, a.ZipLength, a.RetryCount, 0, ""});
    // Reported after the event is stored, so a hook finds it at the end of `events`.
    Step("start " + a.Name);
  }
  void OnChanged(Reflect::Object*, Framework::GameEventArgs& e) {
    auto& a = static_cast<Framework::ResourceUpdateChangedEventArgs&>(e);
    events.push_back({"changed", a.Name, a.CurrentLength, a.ZipLength, 0, 0, ""});
    Step("changed " + a.Name);
  }
  void OnSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
    auto& a = static_cast<Framework::ResourceUpdateSuccessEventArgs&>(e);
    events.push_back({"success", a.Name, a.Length, a.ZipLength, 0, 0, ""});
    Step("success " + a.Name);
  }
  void OnFailure(Reflect::Object*, Framework::GameEventArgs& e) {
    auto& a = static_cast<Framework::ResourceUpdateFailureEventArgs&>(e);
    // A failure carries no lengths, so both are 0; the retry counts and the message are what a
    // test reads here.
    events.push_back({"failure", a.Name, 0, 0, a.RetryCount, a.TotalRetryCount, a.ErrorMessage});
    Step("failure " + a.Name);
  }
  void Step(const std::string& step) {
    if (onStep) onStep(step);
  }

  // Members are initialised in this order and destroyed in reverse. keyFile is built from
  // temp.Path(), so the folder has to come first, and it also outlives the player.
  TestSupport::TempFolder temp;
  GameTool::Ed25519PrivateKey key = GameTool::Ed25519PrivateKey::Generate();
  fs::path keyFile = temp.Path() / "signing.key";
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::GameObject* root = nullptr;
  Framework::DownloadComponent* downloads = nullptr;
  Framework::ResourceComponent* resources = nullptr;
  // Update does not clear this list, so the events of a second update follow those of the first.
  std::vector<UpdateEvent> events;
  // Called after each step of an update: the stored version list, then each event.
  std::function<void(const std::string& step)> onStep;
  // Called once the resources are checked, before they are updated.
  std::function<void()> beforeResources;
};

}  // namespace ToolsTest
