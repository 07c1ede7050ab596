#pragma once
// game-tool from beside the test executable, run without a shell: to its end
// with its output captured, or in the background (`serve`) until stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace TestSupport {

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

class GameToolProcess {
 public:
  // Starts `game-tool args...` with `env` ("NAME=value") added to the environment;
  // its standard output comes through a pipe, its errors go to `errorFile`.
  GameToolProcess(std::vector<std::string> args, const std::filesystem::path& errorFile,
                  const std::vector<std::string>& env = {})
      : errorFile_(errorFile) {
    args.insert(args.begin(), (std::filesystem::path(GAME_RUNTIME_DIR) / "game-tool").string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment(env);
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    if (pid_ < 0) ADD_FAILURE() << "cannot start " << argv[0];
  }
  ~GameToolProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }
  GameToolProcess(const GameToolProcess&) = delete;
  GameToolProcess& operator=(const GameToolProcess&) = delete;

  // The rest of a line of output that starts with `prefix`, read as it comes,
  // within a few seconds; empty if none came.
  std::string AwaitLine(const std::string& prefix) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      for (std::size_t start = 0, end; (end = output_.find('\n', start)) != std::string::npos; start = end + 1)
        if (output_.compare(start, prefix.size(), prefix) == 0)
          return output_.substr(start + prefix.size(), end - start - prefix.size());
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return {};
    }
  }

  // Sends `signal` (none: waits for the end) and collects the run.
  ToolRun Finish(int signal = 0) {
    ToolRun run;
    if (signal != 0) ::kill(pid_, signal);
    while (ReadSome(-1)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = output_;
    std::ifstream err(errorFile_, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
  }

  // A whole run of `game-tool args...`.
  static ToolRun Run(std::vector<std::string> args, const std::filesystem::path& errorFile,
                     const std::vector<std::string>& env = {}) {
    return GameToolProcess(std::move(args), errorFile, env).Finish();
  }

 private:
  // False at the end of the output or after `timeoutMs`.
  bool ReadSome(int timeoutMs) {
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  std::filesystem::path errorFile_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

}  // namespace TestSupport
