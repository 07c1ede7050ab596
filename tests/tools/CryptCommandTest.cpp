/*
 * Runs the `crypt` subcommands of game-tool as a separate process and compares the files and text
 * they produce with what CryptUtility computes in the test process. Each test writes its inputs to
 * a temporary folder, calls Tool, and checks the exit code before the output, with the captured
 * errors as the failure text. The tool and the test agree on keys because both start from the same
 * default configuration, unless a test passes its own configuration or key file.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "game/script/TestData.h"
#include "reflect/Json.h"
#include "support/GameToolProcess.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Game::Runtime::BuildConfig;
using Game::Runtime::CryptUtility;
using Reflect::Bytes;
using TestSupport::ToolRun;

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes readBytes(const fs::path& path) {
  std::string text = readWhole(path);
  return Bytes(text.begin(), text.end());
}

// Binary mode and a view with its own length keep zero bytes and line ends as they are.
void writeBytes(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class CryptCommand : public testing::Test {
 protected:

  fs::path File(const char* name) const { return dir_ / name; }

  // game-tool from beside this test, without a shell.
  ToolRun Tool(std::vector<std::string> args) const {
    args.insert(args.begin(), (fs::path(GAME_RUNTIME_DIR) / "game-tool").string());
    std::vector<char*> argv;
    // These pointers go into the strings of `args`, so `args` must not change from here until the
    // process has started.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output goes to files rather than pipes, so waiting for the exit below cannot deadlock on a
    // full pipe. Each run truncates them, so a result holds only its own output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, File("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolRun run;
    // posix_spawn returns an error number instead of setting errno, and zero means the process
    // started.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A process ended by a signal has no exit code and gives -1, which fails the checks for
      // zero.
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
      ADD_FAILURE() << "cannot start " << argv[0];
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readWhole(File("stdout"));
    run.err = readWhole(File("stderr"));
    return run;
  }

  // The default configuration with the script key replaced.
  fs::path ConfigWithScriptKey(const std::string& key) const {
    Reflect::Variant root = Reflect::Json::Parse(readWhole(BuildConfig::DefaultPath()));
    // The edit is made on copies of the maps, so the inner map must be put back into its value and
    // the outer one written out. The other settings keep their default values.
    Reflect::VariantMap map = root.AsMap();
    for (auto& [name, value] : map) {
      if (name != "keys") continue;
      Reflect::VariantMap keys = value.AsMap();
      for (auto& [keyName, keyValue] : keys)
        if (keyName == "script") keyValue = Reflect::Variant(key);
      value = Reflect::Variant(std::move(keys));
    }
    fs::path path = File("client.json");
    writeBytes(path, Reflect::Json::Write(Reflect::Variant(std::move(map))));
    return path;
  }

 private:
  TestSupport::TempFolder folder_;
  // Refers to the path inside `folder_`, so it must be declared after it.
  const fs::path& dir_ = folder_.Path();
};

TEST_F(CryptCommand, ScriptsRoundTripUnderTheConfiguredKey) {
  // The comment in the script ends with a three-byte UTF-8 character, so the round trip also
  // covers bytes outside ASCII.
  const std::string script = "local t = {}\nreturn t -- \xE4\xB8\xAD\n";
  writeBytes(File("main.lua"), script);

  ToolRun encrypt = Tool({"crypt", "encrypt-script", File("main.lua"), File("main.lua.enc")});
  ASSERT_EQ(encrypt.exitCode, 0) << encrypt.err;
  // Comparing with the library's own result proves more than a round trip, which would also pass
  // if both directions shared the same mistake.
  EXPECT_EQ(readBytes(File("main.lua.enc")), CryptUtility::EncryptLuaScripts(Bytes(script.begin(), script.end())));

  ToolRun decrypt = Tool({"crypt", "decrypt-script", File("main.lua.enc"), File("main.out.lua")});
  ASSERT_EQ(decrypt.exitCode, 0) << decrypt.err;
  EXPECT_EQ(readWhole(File("main.out.lua")), script);
}

TEST_F(CryptCommand, ConfigOptionChoosesTheScriptKey) {
  const std::string key = GameTest::TestKey(32, 1);
  fs::path config = ConfigWithScriptKey(key);
  writeBytes(File("a.lua"), "return 1");
  // Before and after the subcommand alike.
  for (bool first : {true, false}) {
    std::vector<std::string> args = {"crypt", "encrypt-script", File("a.lua"), File("a.enc")};
    // The first pass puts the option ahead of "crypt", the second after the last file name.
    args.insert(first ? args.begin() : args.end(), {"--config", config.string()});
    ToolRun run = Tool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An encrypted script is the tag followed by the ciphertext. The expected bytes are put
    // together by hand here because the key is passed directly instead of coming from this
    // process's configuration.
    const std::string tag = CryptUtility::LuaHeadName();
    Bytes expected(tag.begin(), tag.end());
    Bytes body = CryptUtility::AESEncrypt(std::string_view("return 1"), key);
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(readBytes(File("a.enc")), expected) << (first ? "before" : "after");
  }
}

TEST_F(CryptCommand, AesUnderAKeyFileOrAConfiguredKey) {
  const std::string key = GameTest::TestKey(16, 2);
  // The key file ends in a line break that is not part of the key; the comparison below uses the
  // key without it.
  writeBytes(File("key"), key + "\n");
  // The explicit length of 13 is needed because the text starts with a zero byte, where a plain C
  // string would end.
  const std::string data("\0binary\xFF body", 13);
  writeBytes(File("data"), data);
  const Bytes plain(data.begin(), data.end());

  ToolRun encrypt = Tool({"crypt", "aes-encrypt", File("data"), File("data.enc"), "--key-file", File("key")});
  ASSERT_EQ(encrypt.exitCode, 0) << encrypt.err;
  EXPECT_EQ(readBytes(File("data.enc")), CryptUtility::AESEncrypt(plain, key));
  ToolRun decrypt = Tool({"crypt", "aes-decrypt", File("data.enc"), File("data.out"), "--key-file", File("key")});
  ASSERT_EQ(decrypt.exitCode, 0) << decrypt.err;
  EXPECT_EQ(readWhole(File("data.out")), data);

  // This overwrites the earlier "data.enc", so the check below sees the result of the named key.
  ToolRun named = Tool({"crypt", "aes-encrypt", File("data"), File("data.enc"), "--key-name", "version-reply"});
  ASSERT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(readBytes(File("data.enc")), CryptUtility::AESEncrypt(plain, BuildConfig::Current().VersionReplyKey()));
}

TEST_F(CryptCommand, Md5PrintsTheDigest) {
  ToolRun run = Tool({"crypt", "md5", "user42"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The digest is followed by exactly one line break and nothing else.
  EXPECT_EQ(run.out, CryptUtility::EnMD5("user42") + "\n");
}

TEST_F(CryptCommand, BadInputFailsWithAClearMessage) {
  // One byte more than a 16-byte block, so it cannot be valid ciphertext, yet it serves as
  // ordinary input for the encryption cases.
  writeBytes(File("odd"), std::string(17, 'x'));
  writeBytes(File("short-key"), "short");
  writeBytes(File("key"), GameTest::TestKey(16, 3));
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The cases cover a bad ciphertext length, a missing input file, a key of the wrong size, no key
  // at all, two key sources at once, a key name that is refused, a key given on the command line
  // and a missing configuration. Each message only has to contain the part that tells the user
  // what to correct.
  const Case cases[] = {
      {{"crypt", "aes-decrypt", File("odd"), File("o"), "--key-name", "netmsg"},
       "odd: ciphertext length 17 is not a multiple of 16"},
      {{"crypt", "decrypt-script", File("absent"), File("o")}, "absent: cannot read"},
      {{"crypt", "aes-encrypt", File("odd"), File("o"), "--key-file", File("short-key")},
       "short-key: AES key must be 16, 24 or 32 bytes, got 5"},
      {{"crypt", "aes-encrypt", File("odd"), File("o")}, "key"},
      {{"crypt", "aes-encrypt", File("odd"), File("o"), "--key-name", "netmsg", "--key-file", File("key")}, "key"},
      {{"crypt", "aes-encrypt", File("odd"), File("o"), "--key-name", "sdk"}, "sdk"},
      {{"crypt", "aes-encrypt", File("odd"), File("o"), "--key", GameTest::TestKey(16, 4)}, "--key"},
      {{"--config", File("absent.json"), "crypt", "md5", "x"}, "absent.json"},
  };
  for (const Case& c : cases) {
    ToolRun run = Tool(c.args);
    EXPECT_NE(run.exitCode, 0) << c.message;
    EXPECT_THAT(run.err, testing::HasSubstr(c.message));
  }
  // The cases that name an output all use "o", so this one check shows that none of them left a
  // file behind.
  EXPECT_FALSE(fs::exists(File("o")));
}

}  // namespace
