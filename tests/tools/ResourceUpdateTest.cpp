/*
 * Takes a client through whole resource updates against a local resource server and checks both
 * the events it reports and the files it leaves. A test packs one or more versions, may ship one
 * as the client's built-in pack, serves a version's output folder and runs Update, after which
 * Load and ExpectStoredFilesVerify look at the result. Some tests let the server spoil replies,
 * swap files or alter the version list's figures. Others kill the client or take away its disk;
 * these run the update in a forked process, so that only the files in the read-write folder carry
 * over to the next run.
 */
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>

#include "UpdateFixture.h"
#include "framework/resource/Compression.h"
#include "framework/resource/ServerFiles.h"
#include "game/script/CryptUtility.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using ToolsTest::UpdateEvent;

const std::string kRoot = "Assets/Game/BuildResources/";

// Bytes that compress a little, as game data does.
std::string noise(unsigned seed, std::size_t size) {
  // The sequence of mt19937 is fixed by the C++ standard, so the same seed gives the same bytes
  // and a test can call noise again for the expected text. Sixteen letters carry 4 bits in each
  // 8-bit character, so the text packs to roughly half its size and never far below it.
  std::mt19937 random(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>('a' + random() % 16);
  return text;
}

// Scripts are stored and loaded encrypted, so a loaded script has to pass through here before it
// can be compared with its source text.
std::string decrypted(const std::string& bytes) {
  Reflect::Bytes plain = Game::Runtime::CryptUtility::DecryptLuaScripts(Reflect::Bytes(bytes.begin(), bytes.end()));
  return std::string(plain.begin(), plain.end());
}

class ResourceUpdateTest : public ToolsTest::UpdateFixture {
 protected:
  // Runs `body` in a child process with a resource server of its own, so that
  // the child can be killed outright and leaves this process's state as it was.
  // The child's exit status: 0 once `body` returned with no test failure.
  int InChild(const fs::path& out, const std::function<void()>& body) {
    // Output still in the buffer would be copied into the child by the fork and could appear
    // twice.
    std::cout.flush();
    pid_t child = ::fork();
    // The child leaves through _exit, which runs no destructors, so it does not delete the temp
    // folder that the parent goes on using.
    if (child == 0) {
      // The server starts after the fork because only the forking thread lives on in a child; a
      // server thread of the parent would not exist here.
      auto server = Serve(out);
      body();
      ::_exit(HasFailure() ? 1 : 0);
    }
    // This is the encoded value from waitpid, to be read with WIFEXITED, WIFSIGNALED and their
    // companions: a child that was killed has no exit code.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  // The events of one resource's successful download, in order, with the right lengths.
  void ExpectDownloaded(const Framework::VersionList& list, const std::string& name) {
    SCOPED_TRACE(name);
    const Framework::ResourceInfo* info = list.FindResource(name);
    ASSERT_NE(info, nullptr);
    std::vector<UpdateEvent> of = EventsOf(name);
    // The shortest sequence is a start, one change and a success.
    ASSERT_GE(of.size(), 3u);
    EXPECT_EQ(of.front().kind, "start");
    EXPECT_EQ(of.front().length, 0);
    EXPECT_EQ(of.front().zipLength, info->zipLength);
    EXPECT_EQ(of.back().kind, "success");
    // The success event gives the unpacked length, while the changes in between count compressed
    // bytes.
    EXPECT_EQ(of.back().length, info->length);
    EXPECT_EQ(of.back().zipLength, info->zipLength);
    std::int64_t previous = 0;
    // Leaves out the first and the last event. Each change must report more than the one before
    // it, starting above 0, so a repeated or falling figure fails.
    for (std::size_t i = 1; i + 1 < of.size(); ++i) {
      EXPECT_EQ(of[i].kind, "changed");
      EXPECT_GT(of[i].length, previous);
      EXPECT_EQ(of[i].zipLength, info->zipLength);
      previous = of[i].length;
    }
    EXPECT_EQ(previous, info->zipLength) << "the last change reports every compressed byte";
  }
};

TEST_F(ResourceUpdateTest, UpdatesBringAddedAndChangedResourcesAndRemoveWhatIsGone) {
  const std::string script = kRoot + "LuaScripts/main.lua.bytes";
  const std::string prefab = kRoot + "UI/Prefabs/Login.prefab";
  const std::string texture = kRoot + "Textures/old.png";
  const std::string sound = kRoot + "Sound/theme.ogg";
  const std::string video = kRoot + "Videos/op.mp4.bytes";
  const std::string boss = kRoot + "behavior/Boss.asset";
  const std::map<std::string, std::string> v1 = {
      {script, "return 1"}, {prefab, R"({"name": "Login"})"}, {texture, noise(1, 5000)}};
  const std::map<std::string, std::string> v2 = {
      {script, "return 2"}, {prefab, R"({"name": "Login"})"}, {sound, noise(2, 40000)}, {video, noise(3, 70000)}};
  const std::map<std::string, std::string> v3 = {{script, "return 2"},
                                                 {prefab, R"({"name": "Login"})"},
                                                 {sound, noise(4, 30000)},
                                                 {boss, R"({"behaviorName": "Boss"})"}};
  // Version 1 becomes the pack that the client is shipped with, so whatever did not change since
  // then needs no download.
  Ship(PackVersion(1, v1));
  const fs::path out2 = PackVersion(2, v2);
  const fs::path out3 = PackVersion(3, v3);
  const Framework::VersionList list2 = ListOf(out2), list3 = ListOf(out3);

  // 1 to 2: the script changed, the sound and the video came, the texture went; the prefab is in the pack.
  {
    auto server = Serve(out2);
    ToolsTest::UpdateRun run = Update(out2);
    EXPECT_EQ(run.versionList, Framework::CheckVersionListResult::NeedUpdate);
    EXPECT_EQ(run.versionListError, "");
    EXPECT_TRUE(run.check.needUpdate);
    // The script, the sound and the video. The prefab has the same content in the shipped pack.
    EXPECT_EQ(run.check.count, 3);
    // The texture is gone from version 2, but it exists only in the shipped pack; the count is
    // about files in the read-write folder, which holds no resources yet.
    EXPECT_EQ(run.check.removed, 0);
    // The noise texts have known lengths; the script's comes from the list, because what counts is
    // its encrypted form.
    EXPECT_EQ(run.check.total, list2.FindResource(script)->length + 40000 + 70000);
    EXPECT_EQ(run.check.totalZip, list2.FindResource(script)->zipLength + list2.FindResource(sound)->zipLength +
                                      list2.FindResource(video)->zipLength);
    EXPECT_EQ(run.allSucceeded, true);
    for (const std::string& name : {script, sound, video}) ExpectDownloaded(list2, name);
    EXPECT_TRUE(EventsOf(prefab).empty());
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const UpdateEvent& e) { return e.kind == "failure"; }));
    EXPECT_EQ(decrypted(Load(script)), "return 2");
    // For a prefab, Load gives the name from its JSON and not the text of the file.
    EXPECT_EQ(Load(prefab), "Login");
    EXPECT_TRUE(Load(video) == v2.at(video));
    std::string error;
    // The texture's bytes are still in the shipped pack, yet the current list decides what can be
    // loaded.
    Load(texture, &error);
    EXPECT_THAT(error, HasSubstr("'" + texture + "' is not in the resources (internal resource version 2)"));
    ExpectStoredFilesVerify(list2);
  }

  // 2 to 3: the sound changed, the video went from the read-write folder, the behavior came.
  events.clear();
  {
    auto server = Serve(out3);
    ToolsTest::UpdateRun run = Update(out3);
    // The changed sound and the new behavior.
    EXPECT_EQ(run.check.count, 2);
    EXPECT_EQ(run.check.removed, 2) << "the old sound and the video";
    EXPECT_EQ(run.allSucceeded, true);
    ExpectDownloaded(list3, sound);
    ExpectDownloaded(list3, boss);
    EXPECT_TRUE(EventsOf(script).empty()) << "a stored resource that did not change stays";
    EXPECT_TRUE(Load(sound) == v3.at(sound));
    EXPECT_EQ(Load(boss), v3.at(boss));
    EXPECT_EQ(decrypted(Load(script)), "return 2");
    ExpectStoredFilesVerify(list3);
  }

  // Up to date: nothing to fetch, from a fresh check of the stored list.
  EXPECT_EQ(resources->CheckVersionList(3), Framework::CheckVersionListResult::Updated);
  // The servers above ended with their blocks, so this update can only succeed by fetching
  // nothing.
  ToolsTest::UpdateRun again = Update(out3);
  EXPECT_FALSE(again.check.needUpdate);
  EXPECT_EQ(again.check.count, 0);
  EXPECT_EQ(again.allSucceeded, true);
}

TEST_F(ResourceUpdateTest, AFaultyResourceIsRetriedAndReported) {
  const std::string victim = kRoot + "Sound/hit.ogg";
  const std::string bystander = kRoot + "LuaScripts/main.lua.bytes";
  // The bystander is served without faults in every case and shows that one bad resource does not
  // hold up the others.
  const fs::path out = PackVersion(1, {{victim, noise(5, 50000)}, {bystander, "return 1"}});
  const Framework::VersionList list = ListOf(out);
  struct Case {
    const char* name;
    // Points to the set in the server's options that names the files to spoil, so one loop can
    // drive every kind of fault.
    std::set<std::string> GameTool::ResourceServerOptions::*fault;
    int faultTimes;  // 0: every time
    const char* error;
  } cases[] = {
      {"corrupt once", &GameTool::ResourceServerOptions::corrupt, 1, "hash code"},
      {"truncated once", &GameTool::ResourceServerOptions::truncate, 1, "the compressed length is"},
      {"500 once", &GameTool::ResourceServerOptions::fail, 1, "HTTP status 500"},
      {"longer than listed once", &GameTool::ResourceServerOptions::pad, 1, "grows past the"},
      {"cut short of its announced length once", &GameTool::ResourceServerOptions::cut, 1, "bytes remaining"},
      // The stall timeout, not the connect timeout, ends a reply that stops part way.
      {"stalled once", &GameTool::ResourceServerOptions::stall, 1, "no data for 0.5 s"},
      {"corrupt always", &GameTool::ResourceServerOptions::corrupt, 0, "hash code"},
      {"truncated always", &GameTool::ResourceServerOptions::truncate, 0, "the compressed length is"},
      {"500 always", &GameTool::ResourceServerOptions::fail, 0, "HTTP status 500"},
      {"longer than listed always", &GameTool::ResourceServerOptions::pad, 0, "grows past the"},
      {"cut short of its announced length always", &GameTool::ResourceServerOptions::cut, 0, "bytes remaining"},
      {"stalled always", &GameTool::ResourceServerOptions::stall, 0, "no data for 0.5 s"},
  };
  // Keeps the stalled cases short; the same 0.5 appears in the error text they expect.
  downloads->SetTimeout(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Files stored in the previous case would otherwise count as up to date, and the fault would
    // never be met.
    fs::remove_all(ReadWrite());
    GameTool::ResourceServerOptions options;
    options.*c.fault = {victim};
    options.faultTimes = c.faultTimes;
    auto server = Serve(out, options);

    ToolsTest::UpdateRun run = Update(out);

    std::vector<UpdateEvent> of = EventsOf(victim);
    std::vector<UpdateEvent> failures;
    std::copy_if(of.begin(), of.end(), std::back_inserter(failures), [](const auto& e) { return e.kind == "failure"; });
    const bool recovers = c.faultTimes != 0;
    // A fault that occurs once costs one failure and the second try succeeds. A lasting fault
    // fails on all three tries, after which the resource is given up.
    ASSERT_EQ(failures.size(), recovers ? 1u : 3u);
    for (std::size_t i = 0; i < failures.size(); ++i) {
      // The failure event counts the failure it reports, so the numbers run 1, 2, 3.
      EXPECT_EQ(failures[i].retryCount, static_cast<int>(i) + 1);
      EXPECT_EQ(failures[i].totalRetryCount, 3);
      EXPECT_THAT(failures[i].error, HasSubstr(c.error));
      EXPECT_THAT(failures[i].error, HasSubstr(victim));
    }
    EXPECT_EQ(run.allSucceeded, recovers);
    EXPECT_EQ(of.back().kind, recovers ? "success" : "failure");
    // Each try starts again, saying how often it failed before.
    std::vector<int> starts;
    for (const UpdateEvent& e : of)
      if (e.kind == "start") starts.push_back(e.retryCount);
    // A start event counts only earlier failures. A lasting fault therefore gives 0, 1, 2, and no
    // start follows the third failure.
    EXPECT_EQ(starts, recovers ? std::vector<int>({0, 1}) : std::vector<int>({0, 1, 2}));
    EXPECT_EQ(EventsOf(bystander).back().kind, "success");
    EXPECT_EQ(decrypted(Load(bystander)), "return 1");
    std::string error;
    std::string bytes = Load(victim, &error);
    // After a lasting fault the listed resource must be refused as out of date, not served with
    // bad or partial content.
    if (recovers)
      EXPECT_TRUE(bytes == noise(5, 50000));
    else
      EXPECT_THAT(error, HasSubstr("which is not up to date"));
    ExpectStoredFilesVerify(list);
    // Sound bytes cut off by a stall or a closed connection stay for the next run to continue.
    const bool stalled =
        c.fault == &GameTool::ResourceServerOptions::stall || c.fault == &GameTool::ResourceServerOptions::cut;
    // A stall or a cut leaves good bytes that merely end early, so a part file stays if no later
    // try completes it. With the other faults the content itself failed a check or never came, and
    // keeping it would spoil every later attempt to continue.
    EXPECT_EQ(fs::exists(Framework::ReadWriteResources(ReadWrite()).PartPath(*list.FindResource(victim))),
              stalled && !recovers)
        << "no bytes that failed are kept";
  }
}

TEST_F(ResourceUpdateTest, AnotherVersionsFileUnderTheListedNameIsRefusedUntilTheRightOneIsServed) {
  const std::string victim = kRoot + "Sound/hit.ogg";
  // Both versions are 30000 bytes long, so the unpacked length cannot tell them apart. The
  // compressed length or the compressed hash code has to, which is why the expected error stops at
  // "the compressed".
  const fs::path out1 = PackVersion(1, {{victim, noise(6, 30000)}});
  const fs::path out2 = PackVersion(2, {{victim, noise(7, 30000)}});
  const Framework::VersionList list2 = ListOf(out2);
  const fs::path listed = out2 / Framework::ServerFiles::ResourceFile(*list2.FindResource(victim));
  const fs::path right = temp.Path() / "right.dat";
  // Keeps the right file aside, so that it can be put back after the refused run.
  fs::copy_file(listed, right);
  // Version 1's bytes now lie under the name that version 2's list gives, as if a server still
  // held an old copy.
  fs::copy_file(out1 / Framework::ServerFiles::ResourceFile(*ListOf(out1).FindResource(victim)), listed,
                fs::copy_options::overwrite_existing);
  {
    auto server = Serve(out2);
    ToolsTest::UpdateRun run = Update(out2);
    EXPECT_EQ(run.allSucceeded, false);
    std::vector<UpdateEvent> of = EventsOf(victim);
    ASSERT_FALSE(of.empty());
    EXPECT_EQ(of.back().kind, "failure");
    EXPECT_EQ(of.back().retryCount, 3) << "retried as often as the rules allow";
    EXPECT_THAT(of.back().error, HasSubstr(victim + ": the compressed"));
    std::string error;
    Load(victim, &error);
    EXPECT_THAT(error, HasSubstr("which is not up to date"));
    ExpectStoredFilesVerify(list2);
  }
  // With the right file back, the same client must recover; the earlier three failures may not
  // leave the resource blocked.
  fs::copy_file(right, listed, fs::copy_options::overwrite_existing);
  auto server = Serve(out2);
  EXPECT_EQ(Update(out2).allSucceeded, true);
  EXPECT_TRUE(Load(victim) == noise(7, 30000));
  ExpectStoredFilesVerify(list2);
}

TEST_F(ResourceUpdateTest, AVersionListThatDoesNotVerifyIsRefused) {
  const std::map<std::string, std::string> files = {{kRoot + "LuaScripts/main.lua.bytes", "return 1"}};
  const fs::path out = PackVersion(4, files);
  const Framework::VersionListFigures right = FiguresOf(out);
  // The same list without its signature line, compressed again, with figures that match it.
  const fs::path unsigned_ = temp.Path() / "unsigned";
  fs::copy(out, unsigned_, fs::copy_options::recursive);
  Reflect::Bytes text =
      Framework::VersionList::Unpack(Framework::FileBytes::Read(out / "version-list-4.dat"), right, "x");
  // The signature is the first line of the list, so the body begins just after the first line
  // break.
  Reflect::Bytes body(std::find(text.begin(), text.end(), '\n') + 1, text.end());
  Reflect::Bytes zip = Framework::Compression::Compress(body);
  std::ofstream(unsigned_ / "version-list-4.dat", std::ios::binary | std::ios::trunc)
      << std::string(zip.begin(), zip.end());
  // The figures are computed from the stripped list, so its lengths and hash codes all match and
  // only the signature check is left to refuse it.
  const Framework::VersionListFigures unsignedFigures{static_cast<std::int64_t>(body.size()),
                                                      Framework::Crc32::Of(body), static_cast<std::int64_t>(zip.size()),
                                                      Framework::Crc32::Of(zip)};
  // The same content signed by a key the client does not know.
  const fs::path otherKey = temp.Path() / "other.key";
  std::ofstream(otherKey, std::ios::binary) << GameTool::Ed25519PrivateKey::Generate().ToPem();
  // PackVersion writes version 4 to the same folder each time. The first output is moved aside
  // while the foreign one is made, and then moved back, because `out` has to name the right one
  // again.
  fs::rename(out, temp.Path() / "signed");
  const fs::path foreign = PackVersion(4, files, otherKey);
  fs::rename(foreign, temp.Path() / "foreign");
  fs::rename(temp.Path() / "signed", out);

  struct Case {
    const char* name;
    // The folder to serve. Update still gets `out` in each case, so only the served files and the
    // figures vary.
    fs::path root;
    Framework::VersionListFigures figures;
    const char* error;
  } cases[] = {
      {"length", out, {right.length + 1, right.hashCode, right.zipLength, right.zipHashCode}, "unpacks to"},
      {"hash code", out, {right.length, right.hashCode ^ 4, right.zipLength, right.zipHashCode}, "the hash code is"},
      {"compressed length",
       out,
       {right.length, right.hashCode, right.zipLength - 1, right.zipHashCode},
       "the compressed length is"},
      {"compressed hash code",
       out,
       {right.length, right.hashCode, right.zipLength, right.zipHashCode + 1},
       "the compressed hash code is"},
      {"no signature", unsigned_, unsignedFigures, "the version list has no signature"},
      {"another key", temp.Path() / "foreign", FiguresOf(temp.Path() / "foreign"),
       "signature does not verify with the configured public key"},
  };
  // The first four cases alter a single figure each and leave the file intact, so each one reaches
  // a different check: 1 more on the length, one flipped bit in the hash code, 1 less on the
  // compressed length, 1 more on the compressed hash code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = Serve(c.root);
    ToolsTest::UpdateRun run = Update(out, c.figures);
    EXPECT_THAT(run.versionListError, HasSubstr(c.error));
    EXPECT_THAT(run.versionListError, HasSubstr("version-list-4.dat"));
    // A refused list must not be stored. Otherwise the next start would take it for the current
    // one, and the check below would no longer ask for an update.
    EXPECT_FALSE(fs::exists(Framework::ReadWriteResources(ReadWrite()).VersionListPath()));
    EXPECT_EQ(resources->CheckVersionList(4), Framework::CheckVersionListResult::NeedUpdate);
  }
  // The right list, for contrast.
  auto server = Serve(out);
  EXPECT_EQ(Update(out).allSucceeded, true);
  EXPECT_EQ(resources->CheckVersionList(4), Framework::CheckVersionListResult::Updated);
}

TEST_F(ResourceUpdateTest, KilledAfterAnyStepTheNextRunCompletesAndEveryStoredFileVerifies) {
  std::map<std::string, std::string> v1 = {{kRoot + "LuaScripts/main.lua.bytes", "return 1"}};
  std::map<std::string, std::string> v2 = {{kRoot + "LuaScripts/main.lua.bytes", "return 2"},
                                           {kRoot + "Sound/a.ogg", noise(20, 30000)},
                                           {kRoot + "Videos/b.mp4.bytes", noise(21, 400000)}};
  Ship(PackVersion(1, v1));
  const fs::path out = PackVersion(2, v2);
  const Framework::VersionList list = ListOf(out);
  // With one download at a time the steps follow one another, so a higher kill number stops the
  // update at a later point.
  downloads->SetDownloadAgentCount(1);

  std::vector<std::string> killedAfter;
  // Each round kills the update one step later than the last. The loop ends with the first round
  // whose update finishes before its kill step comes; the bound of 200 keeps it finite.
  for (int kill = 1; kill < 200; ++kill) {
    SCOPED_TRACE("killed after step " + std::to_string(kill));
    fs::remove_all(ReadWrite());
    std::string step;
    int status = InChild(out, [&] {
      int steps = 0;
      // The hook is set in the child only, so the parent and the later child run without it.
      // SIGKILL cannot be caught, so nothing is flushed or tidied up, as in a real crash of the
      // process.
      onStep = [&](const std::string&) {
        if (++steps == kill) ::raise(SIGKILL);
      };
      Update(out);
    });
    // The child exited by itself: the update has fewer steps than `kill`, and every step has had
    // its round.
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "an update without a kill failed";
      EXPECT_GT(kill, 5) << "fewer steps than resources";
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    killedAfter.push_back(std::to_string(kill));
    // Checked before the next run has a chance to repair anything: a kill may leave work undone,
    // but no stored file with wrong content.
    ExpectStoredFilesVerify(list);
    // A fresh child starts from the files alone, as the game would after a restart.
    int next = InChild(out, [&] {
      ToolsTest::UpdateRun run = Update(out);
      EXPECT_EQ(run.allSucceeded, true);
      ExpectStoredFilesVerify(list);
      for (const auto& [name, text] : v2) {
        std::string bytes = Load(name);
        // Scripts come back encrypted and are decrypted before the comparison; the other resources
        // load as the text they were packed from.
        EXPECT_TRUE(name.find("LuaScripts") != std::string::npos ? decrypted(bytes) == text : bytes == text) << name;
      }
    });
    ASSERT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 0) << "the run after the kill did not complete";
    ExpectStoredFilesVerify(list);
  }
  // Rounds 1 to kill - 1 were killed, so six entries mean that the update has at least six
  // separate steps.
  EXPECT_GE(killedAfter.size(), 6u);
}

// A small tmpfs mounted over the read-write folder, so the disk can really fill
// up or turn read-only. Mounting needs CAP_SYS_ADMIN; without it the test skips.
class MountedFolder {
 public:
  MountedFolder(const fs::path& at, std::size_t bytes) : at_(at) {
    fs::create_directories(at);
    // Without the right to mount, the call fails and Mounted() is false; errno still holds the
    // reason for the skip message.
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, Size(bytes).c_str()) == 0;
  }
  ~MountedFolder() {
    // MNT_DETACH takes the folder out of the tree even if a file in it is still open, so the mount
    // does not get in the way of deleting the temp folder.
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Changes the size and the read-only flag of the existing mount and keeps the files in it. Both
  // are given each time, so a call with `readOnly` false makes the folder writable again.
  bool Remount(std::size_t bytes, bool readOnly) {
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), Size(bytes).c_str()) == 0;
  }

 private:
  static std::string Size(std::size_t bytes) { return "size=" + std::to_string(bytes); }
  fs::path at_;
  bool mounted_ = false;
};

TEST_F(ResourceUpdateTest, AFullOrReadOnlyFolderFailsTheUpdateCleanlyAndTheNextRunCompletes) {
  const std::map<std::string, std::string> v2 = {{kRoot + "LuaScripts/main.lua.bytes", "return 2"},
                                                 {kRoot + "Sound/a.ogg", noise(30, 20000)},
                                                 {kRoot + "Videos/b.mp4.bytes", noise(31, 600000)}};
  Ship(PackVersion(1, {{kRoot + "LuaScripts/main.lua.bytes", "return 1"}}));
  const fs::path out = PackVersion(2, v2);
  const Framework::VersionList list = ListOf(out);
  struct Case {
    const char* name;
    // The 600000 letters of the video cannot pack much below 300000 bytes, so 64 KiB is too small
    // for it whatever else is stored. The 8 MiB of the second case hold everything, so only the
    // read-only flag can make that case fail.
    std::size_t size;
    bool readOnly;  // once the resources are checked
    const char* error;
  } cases[] = {
      {"full", 64 * 1024, false, "No space left on device"},
      {"read-only", 8 * 1024 * 1024, true, "Read-only file system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Mounted before the update writes anything, and unmounted at the end of the round, so the
    // second case begins with an empty folder.
    MountedFolder folder(ReadWrite(), c.size);
    if (!folder.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
    // Runs inside the child, but the child shares the parent's mounts, so the parent sees the
    // folder turn read-only as well. Waiting until the resources are checked lets the version list
    // be stored first.
    beforeResources = [&] {
      if (c.readOnly) {
        ASSERT_TRUE(folder.Remount(c.size, true)) << std::strerror(errno);
      }
    };
    ToolsTest::UpdateRun run;
    // Another process, so the next run starts from what is stored, as after a restart.
    int status = InChild(out, [&] {
      // The assignment changes the child's copy only; the parent's `run` stays empty, so the
      // checks on it have to stand in here.
      run = Update(out);
      EXPECT_EQ(run.allSucceeded, false);
      std::vector<UpdateEvent> failures;
      std::copy_if(events.begin(), events.end(), std::back_inserter(failures),
                   [](const UpdateEvent& e) { return e.kind == "failure"; });
      // Some tries may meet the server's own faults instead; the disk's error must be named.
      EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [&](const UpdateEvent& f) {
        // The message must name both the cause and the folder, so that a player's report shows
        // which disk was meant.
        return f.error.find(c.error) != std::string::npos && f.error.find(ReadWrite().string()) != std::string::npos;
      })) << "no failure names the folder and " << c.error;
      ExpectStoredFilesVerify(list);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The hook refers to `folder` and `c`, which end with this round, and it would turn the folder
    // read-only again in the next run.
    beforeResources = nullptr;
    // Gives back room and write access without losing what the failed run stored.
    ASSERT_TRUE(folder.Remount(8 * 1024 * 1024, false)) << std::strerror(errno);
    ExpectStoredFilesVerify(list);
    status = InChild(out, [&] {
      EXPECT_EQ(Update(out).allSucceeded, true);
      ExpectStoredFilesVerify(list);
      for (const auto& [name, text] : v2) {
        std::string bytes = Load(name);
        EXPECT_TRUE(name.find("LuaScripts") != std::string::npos ? decrypted(bytes) == text : bytes == text) << name;
      }
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next run did not complete";
  }
}

TEST_F(ResourceUpdateTest, AfterAKillTheNextRunFinishesTheUpdateAndEveryStoredFileVerifies) {
  std::map<std::string, std::string> v1 = {{kRoot + "LuaScripts/main.lua.bytes", "return 1"}};
  std::map<std::string, std::string> v2 = v1;
  // The sounds grow from 20000 to 66000 bytes, so the downloads end at different times and a kill
  // finds some done and others under way.
  for (int i = 0; i < 24; ++i) v2[kRoot + "Sound/s" + std::to_string(i) + ".ogg"] = noise(10 + i, 20000 + 2000 * i);
  v2[kRoot + "Videos/big.mp4.bytes"] = noise(99, 600000);
  Ship(PackVersion(1, v1));
  const fs::path out = PackVersion(2, v2);
  const Framework::VersionList list = ListOf(out);

  // The first run is another process, so that it can be killed outright.
  int portPipe[2];
  // The fork comes before the server starts, because server threads would not live on in the
  // child. The child therefore cannot know the server's address yet and gets it through this pipe.
  ASSERT_EQ(::pipe(portPipe), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char url[256] = {};
    // Blocks until the parent has written the address. One byte stays free for the terminator, and
    // a failed read gives an empty address.
    ssize_t n = ::read(portPipe[0], url, sizeof url - 1);
    resources->SetUpdatePrefixUri(std::string(url, n > 0 ? static_cast<std::size_t>(n) : 0));
    // With four downloads at once, small resources finish while the big one is still arriving.
    downloads->SetDownloadAgentCount(4);
    Update(out);
    ::_exit(0);
  }
  GameTool::ResourceServerOptions slow;
  // Slows the replies, so that the parent has time to see the update half done.
  slow.slowMs = 15;
  auto slowServer = Serve(out, slow);
  const std::string url = slowServer->Url();
  ASSERT_EQ(::write(portPipe[1], url.data(), url.size()), static_cast<ssize_t>(url.size()));
  // Killed once some resources are stored and the big one is part way.
  auto partway = [&] {
    // Judges the child's progress from its files alone: .part files are downloads under way, .tmp
    // files are not counted, and anything else is a stored resource.
    int stored = 0;
    bool partial = false;
    std::error_code ec;
    // The child creates, renames and removes files during the scan, and the folder may not exist
    // at first. The error code turns such a race into an early end of the scan, and the next call
    // looks again.
    for (fs::recursive_directory_iterator it(ReadWrite() / "res", ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      if (it->path().extension() == ".part")
        partial |= it->path().string().find("big.mp4") != std::string::npos && it->file_size(ec) > 0;
      else if (it->path().extension() != ".tmp")
        ++stored;
    }
    return stored >= 3 && partial;
  };
  bool reached = TestSupport::PlayerFrames::RunUntil(player, partway, 20);
  ::kill(child, SIGKILL);
  // The child is killed and reaped before the assertions below, so a failed one cannot leave it
  // running.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(reached) << "the first run never got part way";
  // A child that finished by itself would have exited normally, and the rest of the test would
  // prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status));
  // The slow server ends before the files are checked and before its full-speed successor starts.
  slowServer.reset();
  ExpectStoredFilesVerify(list);

  auto server = Serve(out);
  // The update in the child did not touch this process's memory, so this run knows only what lies
  // in the read-write folder.
  ToolsTest::UpdateRun run = Update(out);
  EXPECT_EQ(run.versionList, Framework::CheckVersionListResult::Updated) << "the list the first run stored is used";
  // Version 2 has 26 resources: 24 sounds, the video and the script. The script is unchanged in
  // the shipped pack, so a full update would fetch 25 and this one must fetch fewer.
  EXPECT_LT(run.check.count, static_cast<int>(v2.size()) - 1) << "what the first run stored is not fetched again";
  EXPECT_EQ(run.allSucceeded, true);
  std::vector<UpdateEvent> big = EventsOf(kRoot + "Videos/big.mp4.bytes");
  ASSERT_FALSE(big.empty());
  // A start event carries the number of bytes already there; a download from the beginning would
  // say 0.
  EXPECT_GT(big.front().length, 0) << "the big resource continues from its part file";
  ExpectStoredFilesVerify(list);
  for (const auto& [name, text] : v2) {
    std::string bytes = Load(name);
    EXPECT_TRUE(name.find("LuaScripts") != std::string::npos ? decrypted(bytes) == text : bytes == text) << name;
  }
}

}  // namespace
