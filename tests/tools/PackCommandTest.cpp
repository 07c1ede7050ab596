/*
 * Runs the tool's pack command as a separate process on a small content folder and reads the
 * result back with the framework's own classes. The fixture writes the content and a fresh signing
 * key; each test packs into its own output folder and then follows the chain from the record to
 * the signed list, and from the list to the pack and the resource files. Besides the contents, the
 * tests cover repeatable output, the handling of signing keys and the merging of an existing
 * record.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/GameToolProcess.h"
#include "support/TempFolder.h"
#include "pack/Ed25519PrivateKey.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/PackReader.h"
#include "framework/resource/ServerFiles.h"
#include "framework/resource/VersionList.h"
#include "game/script/CryptUtility.h"
#include "reflect/Json.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using TestSupport::GameToolProcess;
using TestSupport::ToolRun;

// The two resources stand for the two treatments: the tool encrypts a script unless told
// otherwise, and stores a prefab as it is.
const std::string kScript = "Assets/Game/BuildResources/LuaScripts/ui.login.lua.bytes";
const std::string kPrefab = "Assets/Game/BuildResources/UI/Prefabs/Login.prefab";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// a tool process reads it.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every file below `folder` by relative path, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Directories are skipped, and the keys are relative to `folder`, so the maps of two output
  // folders can be compared directly.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(folder).generic_string()] = readText(entry.path());
  return files;
}

class PackCommandTest : public testing::Test {
 protected:
  // Of these four files only the script and the prefab may be packed. The .meta file and the file
  // below the hidden .cache folder are there to be left out, which is why the list must hold
  // exactly 2 resources.
  PackCommandTest() {
    writeText(Source() / kScript, "local t = {}\nreturn t\n");
    writeText(Source() / kPrefab, R"({"name": "Login"})");
    writeText(Source() / (kPrefab + ".meta"), "guid: 1");
    writeText(Source() / "Assets/Game/BuildResources/.cache/x.bytes", "hidden");
    std::ofstream(KeyFile(), std::ios::binary) << GameTool::Ed25519PrivateKey::Generate().ToPem();
  }

  fs::path Source() const { return temp.Path() / "content"; }
  fs::path KeyFile() const { return temp.Path() / "signing.key"; }
  // `extra` follows the two positional paths. The key, the error output and the output folders all
  // lie beside Source() and not in it, so one run never packs what another has left.
  ToolRun Pack(const fs::path& out, std::vector<std::string> extra = {}, const std::vector<std::string>& env = {}) {
    std::vector<std::string> args = {"pack", Source().string(), out.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return GameToolProcess::Run(args, temp.Path() / "stderr", env);
  }
  // Derives the public key from the private key file itself, so the checks do not lean on the key
  // the tool prints.
  Framework::Ed25519PublicKey PublicKey() const {
    Reflect::Bytes pem = Framework::FileBytes::Read(KeyFile());
    return GameTool::Ed25519PrivateKey::FromPem(std::string(pem.begin(), pem.end()), "key").PublicKey();
  }

  TestSupport::TempFolder temp;
};

TEST_F(PackCommandTest, WritesThePackTheSignedListTheResourcesAndTheirRecord) {
  const fs::path out = temp.Path() / "out";
  ToolRun run = Pack(out, {"--key", KeyFile().string(), "--internal-version", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("version list public key: " + PublicKey().ToBase64()));

  Reflect::Variant record = Reflect::Json::Parse(readText(out / "version-record.json"));
  EXPECT_EQ(record.Get("patchNo").AsInt(), 7);
  // The record is the starting point of the chain: its lengths and hash codes say what the list
  // file must be, both compressed and unpacked. The hash codes are signed 32-bit values, while the
  // JSON reader hands out wider integers, hence the casts.
  Framework::VersionListFigures figures{record.Get("versionListLength").AsInt(),
                                        static_cast<std::int32_t>(record.Get("versionListHashCode").AsInt()),
                                        record.Get("versionListZipLength").AsInt(),
                                        static_cast<std::int32_t>(record.Get("versionListZipHashCode").AsInt())};
  const Framework::Ed25519PublicKey key = PublicKey();
  // Unpack takes the figures and Parse the public key, so a list that gets through both matches
  // the record and carries a valid signature.
  Framework::VersionList list = Framework::VersionList::Parse(
      Framework::VersionList::Unpack(Framework::FileBytes::Read(out / "version-list-7.dat"), figures, "list"), "list",
      &key);
  EXPECT_EQ(list.InternalResourceVersion(), 7);
  ASSERT_EQ(list.Resources().size(), 2u) << "no .meta and no hidden files";

  Framework::PackReader pack = Framework::PackReader::Open(out / "resources.pack");
  const Framework::ResourceInfo* script = list.FindAsset(kScript);
  // Stops before the pointer is dereferenced, should the script not be in the list.
  ASSERT_NE(script, nullptr);
  Reflect::Bytes stored = pack.Read(*script);
  // The pack must not contain the plain text; the decryption below shows that the stored bytes
  // still lead back to it.
  EXPECT_NE(std::string(stored.begin(), stored.end()), "local t = {}\nreturn t\n") << "scripts are stored encrypted";
  Reflect::Bytes plain = Game::Runtime::CryptUtility::DecryptLuaScripts(stored);
  EXPECT_EQ(std::string(plain.begin(), plain.end()), "local t = {}\nreturn t\n");
  Reflect::Bytes prefab = pack.Read(*list.FindAsset(kPrefab));
  EXPECT_EQ(std::string(prefab.begin(), prefab.end()), R"({"name": "Login"})");
  // What the client asks the resource server for.
  for (const Framework::ResourceInfo& r : list.Resources())
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(out / Framework::ServerFiles::ResourceFile(r))), r.zipLength)
        << r.name;

  // Told not to, scripts stay as they are.
  ASSERT_EQ(Pack(temp.Path() / "plain", {"--key", KeyFile().string(), "--plain-scripts"}).exitCode, 0);
  // This time the pack's embedded list is used to find the script, so the pack can be read without
  // the separate list file.
  Framework::PackReader plainPack = Framework::PackReader::Open(temp.Path() / "plain" / "resources.pack");
  Reflect::Bytes asIs = plainPack.Read(*plainPack.List().FindAsset(kScript));
  EXPECT_EQ(std::string(asIs.begin(), asIs.end()), "local t = {}\nreturn t\n");
}

TEST_F(PackCommandTest, TheSameInputAndKeyGiveTheSameBytes) {
  ASSERT_EQ(Pack(temp.Path() / "a", {"--key", KeyFile().string()}).exitCode, 0);
  ASSERT_EQ(Pack(temp.Path() / "b", {"--key", KeyFile().string()}).exitCode, 0);
  std::map<std::string, std::string> a = filesOf(temp.Path() / "a");
  // The five files are the pack, the record, version-list-1.dat and one file for each of the two
  // resources.
  EXPECT_EQ(a.size(), 5u);
  // Ed25519 signatures are deterministic, so even the signed list has to come out the same.
  // Anything in the output that varied from run to run, such as a time or the order of a directory
  // listing, would show up here.
  EXPECT_TRUE(a == filesOf(temp.Path() / "b"));

  // Replaces the key in place, so the third run differs from the first two in nothing but the key.
  std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << GameTool::Ed25519PrivateKey::Generate().ToPem();
  ASSERT_EQ(Pack(temp.Path() / "c", {"--key", KeyFile().string()}).exitCode, 0);
  EXPECT_NE(readText(temp.Path() / "a" / "version-list-1.dat"), readText(temp.Path() / "c" / "version-list-1.dat"))
      << "another key signs differently";
}

TEST_F(PackCommandTest, WithoutAKeyADevelopmentKeyPairIsMadeOnceAndKeptPrivate) {
  // Points the tool's configuration folder into the temp folder, so the test neither uses nor
  // creates a key in the real home of whoever runs it.
  const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + (temp.Path() / "config").string()};
  const fs::path key = temp.Path() / "config" / "game-tool" / "version-list-dev.key";

  ToolRun first = Pack(temp.Path() / "first", {}, env);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_THAT(first.err, HasSubstr("generated a development key pair"));
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // The mask drops the file type bits; 0600 means that the owner alone may read and write the key.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string publicKey = readText(key.string() + ".pub");
  EXPECT_THAT(first.out, HasSubstr("version list public key: " + publicKey));

  // The second run finds the stored key and must use it: a new pair would make clients holding the
  // first public key refuse the list.
  ToolRun second = Pack(temp.Path() / "second", {}, env);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_THAT(second.err, testing::Not(HasSubstr("generated")));
  EXPECT_THAT(second.out, HasSubstr("version list public key: " + publicKey));
  // The header of a PEM private key contains these words, so finding them in no output shows that
  // neither run printed the key.
  EXPECT_THAT(first.out + first.err + second.out + second.err, testing::Not(HasSubstr("PRIVATE KEY")));
}

TEST_F(PackCommandTest, AMissingKeyFileIsAnErrorAndNoNewKey) {
  const fs::path missing = temp.Path() / "no-such.key";
  // A key named on the command line has to exist. Unlike the default development key it is never
  // generated, since a mistyped path would otherwise quietly sign with a new key.
  ToolRun run = Pack(temp.Path() / "out", {"--key", missing.string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_THAT(run.err, HasSubstr(missing.string()));
  EXPECT_FALSE(fs::exists(missing));
  // The run must also fail before it writes a pack.
  EXPECT_FALSE(fs::exists(temp.Path() / "out" / "resources.pack"));
}

TEST_F(PackCommandTest, AnEditedRecordKeepsItsFieldsAndGetsTheNewFigures) {
  const fs::path out = temp.Path() / "out";
  // The output folder already holds a record with fields the tool does not compute. These must
  // survive, while patchNo goes from 1 to 2.
  writeText(out / "version-record.json",
            R"({"loginIp": "10.0.0.7:9000", "patchNo": 1, "updateUrlList": ["http://cdn/x"]})");
  ASSERT_EQ(Pack(out, {"--key", KeyFile().string(), "--internal-version", "2"}).exitCode, 0);
  Reflect::Variant record = Reflect::Json::Parse(readText(out / "version-record.json"));
  EXPECT_EQ(record.Get("loginIp").AsString(), "10.0.0.7:9000");
  EXPECT_EQ(record.Get("updateUrlList").AsList().at(0).AsString(), "http://cdn/x");
  EXPECT_EQ(record.Get("patchNo").AsInt(), 2);
  // The compressed length in the record is the size of the list file exactly as it lies in the
  // output folder.
  EXPECT_EQ(record.Get("versionListZipLength").AsInt(),
            static_cast<std::int64_t>(fs::file_size(out / "version-list-2.dat")));
}

}  // namespace
