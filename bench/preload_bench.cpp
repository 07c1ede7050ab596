// From launch to the main script's first frame in package mode (game-client
// --no-render --unpaced, a process per run): a pack whose preload list names
// 1 000 encrypted scripts against one that names only the main script. The
// difference is what preloading the scripts costs; the baseline is reading
// the same encrypted script files and decrypting them in a plain loop, in this
// process. The summary prints (with - without) / baseline; the goal is 2x or less.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "PackCommand.h"
#include "game/ClientLayers.h"
#include "game/script/CryptUtility.h"
#include "pack/Ed25519PrivateKey.h"

// Setup writes two content folders, packs both, and stores the same scripts encrypted one by one
// for the baseline. The launch benchmarks start game-client as a child process and time it until
// it exits, while the baseline reads and decrypts in this process. All three add their seconds and
// run counts to globals, from which printSummary takes means once the benchmarks are over. The
// launch without scripts is subtracted to cancel the start-up cost common to both.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScripts = 1000;
// Quits at its first update, which is what ends each timed client run.
constexpr const char* kMain = "function OnGameUpdate() Engine.Application.Quit() end\n";
const std::string kScriptsPath = "Assets/Game/BuildResources/LuaScripts/";

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void writeFile(const fs::path& path, const std::string& text) {
  // ofstream does not create missing folders. The stream below is a temporary, so the file is
  // flushed and closed when the statement ends.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A script of a few kilobytes, as game scripts are.
std::string script(std::mt19937& random, int index) {
  std::string text = "local M = {}\n";
  // Gives 40 to 159 functions per script.
  const int lines = 40 + static_cast<int>(random() % 120);
  for (int i = 0; i < lines; ++i)
    text += "function M.f" + std::to_string(i) + "(a, b) return a * " + std::to_string(random() % 1000) + " + b end\n";
  // The index in the closing comment makes every script's text different.
  return text + "return M -- " + std::to_string(index) + "\n";
}

struct Setup {
  // The process id keeps simultaneous runs apart. folder must stay declared first, since members
  // are initialised in order and the next three paths are built from it.
  fs::path folder = fs::temp_directory_path() / ("preload-bench-" + std::to_string(::getpid()));
  fs::path withScripts = folder / "with";
  fs::path without = folder / "without";
  fs::path plain = folder / "plain";
  std::vector<fs::path> plainFiles;

  Setup() {
    Game::Runtime::RegisterClientLayers();
    // A fixed seed, so every run measures the same scripts.
    std::mt19937 random(20240601);
    std::string list = kScriptsPath + "main.lua.bytes\n";
    writeFile(folder / "content-without" / kScriptsPath / "main.lua.bytes", kMain);
    // Written while list still holds only the main script. The loop below then adds 1000 lines,
    // and the other pack's list is written after it with 1001.
    writeFile(folder / "content-without/Assets/Game/BuildResources/prefilelist.bytes", list);
    writeFile(folder / "content-with" / kScriptsPath / "main.lua.bytes", kMain);
    for (int i = 0; i < kScripts; ++i) {
      const std::string name = "bench/s" + std::to_string(i) + ".lua.bytes";
      const std::string text = script(random, i);
      writeFile(folder / "content-with" / kScriptsPath / name, text);
      list += kScriptsPath + name + "\n";
      // The pack source gets the readable text and the baseline folder the encrypted bytes, so
      // both sides work from the same scripts.
      const Reflect::Bytes encrypted = Game::Runtime::CryptUtility::EncryptLuaScripts(Reflect::Bytes(text.begin(), text.end()));
      plainFiles.push_back(plain / name);
      writeFile(plainFiles.back(), std::string(encrypted.begin(), encrypted.end()));
    }
    writeFile(folder / "content-with/Assets/Game/BuildResources/prefilelist.bytes", list);
    // A key made for this run signs both packs. The file is closed at the end of the statement,
    // before Pack is given its path.
    std::ofstream(folder / "signing.key", std::ios::binary) << GameTool::Ed25519PrivateKey::Generate().ToPem();
    // With a null buffer the streams discard what is written, which keeps packing messages out of
    // the report. Putting the saved buffers back also clears the error state this causes.
    std::streambuf* savedOut = std::cout.rdbuf(nullptr);
    std::streambuf* savedErr = std::cerr.rdbuf(nullptr);
    for (const auto& [source, out] : {std::pair{folder / "content-with", withScripts}, {folder / "content-without", without}}) {
      GameTool::PackOptions options;
      options.source = source;
      options.out = out;
      options.keyFile = folder / "signing.key";
      GameTool::Pack(options);
    }
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
  }
  ~Setup() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

// Runs the client on the pack to its first frame, which quits; the process's whole life is timed.
double runClient(const fs::path& pack) {
  // Finds game-client beside this program's own binary, whatever the current directory.
  // /proc/self/exe ties this to Linux.
  const std::string client = (fs::read_symlink("/proc/self/exe").parent_path() / "game-client").string();
  std::vector<std::string> args = {client,   "--mode",    "package", "--content", pack.string(), "--no-render",
                                   "--unpaced", "--fixed-dt", "0.02",   "--frames",  "1000000",    "--persistent",
                                   (setup().folder / "persistent").string()};
  // These pointers lead into the strings in args, so args must stay alive and unchanged until the
  // spawn. The list has to end with a null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Started before the spawn, so creating the process counts towards the launch.
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + client);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds = since(start);
  // A crash or a non-zero exit throws, so that a client that died early is not recorded as a fast
  // launch.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the client run on " + pack.string() + " failed");
  return seconds;
}

// Sums over all iterations, kept apart from the library's own figures so that printSummary can
// combine the three benchmarks.
double withSeconds = 0, withoutSeconds = 0, baselineSeconds = 0;
int withRuns = 0, withoutRuns = 0, baselineRuns = 0;

void BM_LaunchWithoutScripts(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = runClient(setup().without);
    state.SetIterationTime(seconds);
    withoutSeconds += seconds;
    ++withoutRuns;
  }
}

void BM_LaunchWith1000Scripts(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = runClient(setup().withScripts);
    state.SetIterationTime(seconds);
    withSeconds += seconds;
    ++withRuns;
  }
}

void BM_ReadAndDecryptBaseline(benchmark::State& state) {
  Setup& s = setup();
  std::size_t total = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const fs::path& file : s.plainFiles) {
      std::ifstream in(file, std::ios::binary);
      // The extra parentheses around the first iterator stop the line from being parsed as a
      // function declaration.
      const Reflect::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      total += Game::Runtime::CryptUtility::DecryptLuaScripts(bytes).size();
    }
    const double seconds = since(start);
    state.SetIterationTime(seconds);
    baselineSeconds += seconds;
    ++baselineRuns;
  }
  // Using the summed sizes keeps the decryption from being optimised away.
  benchmark::DoNotOptimize(total);
}

BENCHMARK(BM_ReadAndDecryptBaseline)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
// The count is fixed because each iteration starts a whole process; otherwise the library would
// choose it.
BENCHMARK(BM_LaunchWithoutScripts)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchWith1000Scripts)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void printSummary() {
  // A filter can leave a benchmark without runs, and its mean would then divide by zero.
  if (withRuns == 0 || withoutRuns == 0 || baselineRuns == 0) return;
  const double with = withSeconds / withRuns * 1000, without = withoutSeconds / withoutRuns * 1000;
  const double baseline = baselineSeconds / baselineRuns * 1000;
  std::printf("\nlaunch to first frame: %.1f ms with %d scripts preloaded, %.1f ms without; plain read and decrypt %.1f ms\n",
              with, kScripts, without, baseline);
  // For example, 150 ms with, 110 ms without and a 25 ms baseline print 40 / 25 = 1.60x.
  std::printf("(with - without)/baseline: %.2fx (goal: 2x or less)\n", (with - without) / baseline);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Leaves before any benchmark runs, so a mistyped option never triggers the costly Setup.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
