/*
 * Runs the openssl command-line program so that tests can compare their AES and MD5 results with
 * an independent implementation. Each call writes its input to a temporary folder, starts openssl
 * on it and reads the output file back. A failure is recorded as a gtest failure and gives an
 * empty result, so the calls belong inside a running test.
 */
#include "game/script/OpenSslTool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/TempFolder.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the same environment
// as the test.
extern char** environ;

namespace GameTest {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs openssl without a shell; its diagnostics go to `errors`.
bool runOpenSsl(std::vector<std::string> args, const fs::path& errors) {
  args.insert(args.begin(), "openssl");
  // The pointers refer to the strings in args, which must not be changed until the process has
  // been started. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With an empty standard input, openssl cannot sit waiting for the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno, so that value goes to
  // strerror.
  int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start openssl: " << std::strerror(spawned);
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit code is meaningful only after a normal exit; a child ended by a signal counts as a
  // failure as well.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "openssl failed: " << readFile(errors);
    return false;
  }
  return true;
}

std::string hex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // The cast matters where char is signed: 0xE4 would otherwise shift to a negative index. With
    // it, the byte becomes e4.
    out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
  }
  return out;
}

}  // namespace

Reflect::Bytes OpenSslTool::Enc(const Reflect::Bytes& input, std::string_view key, bool decrypt) {
  TestSupport::TempFolder folder;
  const fs::path& dir = folder.Path();
  writeFile(dir / "in", input.data(), input.size());
  // The cipher name follows from the key length: 16 bytes give -aes-128-ecb. Only 16, 24 and 32
  // bytes name an existing AES variant.
  std::vector<std::string> args = {"enc", "-aes-" + std::to_string(key.size() * 8) + "-ecb", "-K", hex(key),
                                   "-nosalt", "-in", (dir / "in").string(), "-out", (dir / "out").string()};
  if (decrypt) args.push_back("-d");
  if (!runOpenSsl(args, dir / "err")) return {};
  std::string out = readFile(dir / "out");
  return Reflect::Bytes(out.begin(), out.end());
}

std::string OpenSslTool::Md5(std::string_view input) {
  TestSupport::TempFolder folder;
  const fs::path& dir = folder.Path();
  writeFile(dir / "in", input.data(), input.size());
  if (!runOpenSsl({"dgst", "-md5", "-r", "-out", (dir / "out").string(), (dir / "in").string()}, dir / "err"))
    return {};
  // "-r" writes "<hex> *<file>".
  return readFile(dir / "out").substr(0, 32);
}

}  // namespace GameTest
