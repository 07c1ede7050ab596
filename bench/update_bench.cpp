// Updating 500 small resources (4-64 KB) from the local resource server: the
// resource component downloads them several at once, pumped from unpaced
// frames, verifies the compressed and the unpacked bytes, inflates them and
// renames them into the read-write folder. The baseline is one plain libcurl
// easy handle, reusing its connection, fetching the same compressed files one
// after the other and writing them to files as they are. Both run against the
// same in-process server; the summary prints baseline time / update time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "PackCommand.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "pack/Ed25519PrivateKey.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/ReadWriteResources.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ServerFiles.h"
#include "framework/resource/VersionList.h"
#include "framework/webrequest/DownloadComponent.h"
#include "reflect/Json.h"
#include "serve/ResourceServer.h"
#include "game/ClientLayers.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kResources = 500;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Game data compresses somewhat: bytes drawn from a small alphabet.
std::string content(std::mt19937& random, std::size_t size) {
  std::string text(size, '\0');
  // Forty symbols, '0' (48) to 'W' (87), carry about 5.3 bits of information in each 8-bit byte,
  // so a file can shrink to roughly two thirds of its size and inflating it is real work.
  for (char& c : text) c = static_cast<char>('0' + random() % 40);
  return text;
}

// The content, its pack output and the server, made once for the run.
struct Setup {
  fs::path folder = fs::temp_directory_path() / ("update-bench-" + std::to_string(::getpid()));
  fs::path out = folder / "out";
  GameTool::Ed25519PrivateKey key = GameTool::Ed25519PrivateKey::Generate();
  Framework::VersionList list;
  Reflect::Bytes listText;
  // Reset by hand in the destructor, because the server reads from the folder that is deleted
  // there.
  std::unique_ptr<GameTool::ResourceServer> server;
  std::vector<std::string> urls;

  Setup() {
    Game::Runtime::RegisterClientLayers();
    // A fixed seed gives the same 500 files on every run, so figures from different runs compare.
    std::mt19937 random(20240601);
    const fs::path source = folder / "content";
    for (int i = 0; i < kResources; ++i) {
      fs::path file = source / ("Assets/Game/BuildResources/Data/d" + std::to_string(i) + ".bytes");
      fs::create_directories(file.parent_path());
      // The size is 4096 plus 0 to 61439, so 4096 to 65535 bytes. The temporary stream closes at
      // the end of the statement, so the file is complete before the pack reads it.
      std::ofstream(file, std::ios::binary) << content(random, 4096 + random() % (60 * 1024));
    }
    std::ofstream(folder / "signing.key", std::ios::binary) << key.ToPem();
    GameTool::PackOptions options;
    options.source = source;
    options.out = out;
    options.keyFile = folder / "signing.key";
    // The pack's summary and its warning that the configuration has another key are not for here.
    std::streambuf* savedOut = std::cout.rdbuf(nullptr);
    std::streambuf* savedErr = std::cerr.rdbuf(nullptr);
    GameTool::Pack(options);
    // Putting a buffer back also clears the error state that the null buffer set; without this the
    // streams would stay silent for the rest of the run.
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);

    Reflect::Variant record = Reflect::Json::Parse(std::string([&] {
      Reflect::Bytes b = Framework::FileBytes::Read(out / "version-record.json");
      return std::string(b.begin(), b.end());
    }()));
    auto figure = [&](const char* k) { return record.Get(k).AsInt(); };
    // The record gives the length and hash of the list both unpacked and compressed. The unpacked
    // bytes are kept as well as the parsed list, because each update run stores them as its
    // version list.
    listText = Framework::VersionList::Unpack(
        Framework::FileBytes::Read(out / "version-list-1.dat"),
        {figure("versionListLength"), static_cast<std::int32_t>(figure("versionListHashCode")),
         figure("versionListZipLength"), static_cast<std::int32_t>(figure("versionListZipHashCode"))},
        "version-list-1.dat");
    list = Framework::VersionList::Parse(listText, "version-list-1.dat", nullptr);

    GameTool::ResourceServerOptions serverOptions;
    // Port 0 leaves the choice of a free port to the system, so the address is asked of the server
    // only after Start.
    serverOptions.port = 0;
    serverOptions.root = out.string();
    server = std::make_unique<GameTool::ResourceServer>(serverOptions);
    server->Start();
    for (const Framework::ResourceInfo& r : list.Resources())
      urls.push_back(Framework::ServerFiles::Uri(server->Url(), Framework::ServerFiles::ResourceFile(r)));
  }
  // Stops the server before its files go. The error_code overload keeps a failed removal from
  // throwing out of a destructor.
  ~Setup() {
    server.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Built on the first call, by whichever benchmark runs first, and destroyed after main returns.
// That call comes before any clock is read, so packing is in neither time.
Setup& setup() {
  static Setup s;
  return s;
}

// Sums over all iterations, kept outside the benchmarks so that printSummary can form the means
// after both have ended.
double updateSeconds = 0, baselineSeconds = 0;
long updateRuns = 0, baselineRuns = 0;

void BM_UpdateResources(benchmark::State& state) {
  Setup& s = setup();
  Engine::Player player({.fixedDt = 0.016, .unpaced = true});
  auto* root = new Engine::GameObject("Framework");
  root->AddComponent<Framework::DownloadComponent>();
  auto* resources = root->AddComponent<Framework::ResourceComponent>();
  resources->SetResourceMode(Framework::ResourceMode::Updatable);
  // Nothing here creates this folder, so no resource can be taken from a read-only pack and all
  // 500 must come from the server.
  resources->SetReadOnlyPath((s.folder / "no-pack").string());
  resources->SetVersionListPublicKey(s.key.PublicKey().ToBase64());
  resources->SetUpdatePrefixUri(s.server->Url());
  const fs::path rw = s.folder / "rw";
  resources->SetReadWritePath(rw.string());

  for (auto _ : state) {
    // Emptying the read-write folder makes every resource out of date again; otherwise the second
    // iteration would find the files of the first.
    fs::remove_all(rw);
    Framework::ReadWriteResources folder(rw);
    fs::create_directories(rw);
    // The list is put in place directly, so its own download is not part of the run. It must be on
    // disk before CheckVersionList looks for it.
    std::ofstream(folder.VersionListPath(), std::ios::binary) << std::string(s.listText.begin(), s.listText.end());
    if (resources->CheckVersionList(1) != Framework::CheckVersionListResult::Updated)
      throw std::runtime_error("the stored version list is not used");
    // -1 means the check has not reported yet. A count of 0 is an answer too: it ends the loop
    // below and then fails the comparison with kResources.
    int toUpdate = -1;
    resources->CheckResources([&](bool, int, int count, std::int64_t, std::int64_t) { toUpdate = count; },
                              [](const std::string& e) { throw std::runtime_error(e); });
    while (toUpdate < 0) player.RunFrame();
    if (toUpdate != kResources) throw std::runtime_error("not every resource is out of date");

    // Empty while the update runs, then true or false, so a failed update ends the wait as well.
    // The callback writes to this local, which the loop keeps alive until it is called.
    std::optional<bool> all;
    // Only the span from UpdateResources to its callback is timed; wiping the folder, storing the
    // list and checking the resources stay outside.
    const Clock::time_point start = Clock::now();
    resources->UpdateResources([&](bool ok) { all = ok; });
    while (!all) player.RunFrame();
    const double seconds = since(start);
    if (!*all) throw std::runtime_error("the update failed");
    state.SetIterationTime(seconds);
    updateSeconds += seconds;
    ++updateRuns;
  }
  Engine::Object::DestroyImmediate(root);
}

// libcurl ends the transfer with an error when the returned byte count differs from what it handed
// over. fwrite counts items, hence the multiplication: if 10000 of 16384 one-byte items are
// written, 10000 is returned and the fetch fails.
std::size_t writeTo(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void BM_PlainCurlBaseline(benchmark::State& state) {
  Setup& s = setup();
  const fs::path target = s.folder / "plain";
  // One handle serves all files and all iterations, so its connection can be kept from one
  // iteration to the next.
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeTo);
  for (auto _ : state) {
    fs::remove_all(target);
    fs::create_directories(target);
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < s.urls.size(); ++i) {
      std::FILE* file = std::fopen((target / (std::to_string(i) + ".dat")).c_str(), "wb");
      curl_easy_setopt(curl, CURLOPT_URL, s.urls[i].c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
      CURLcode result = curl_easy_perform(curl);
      // curl_easy_perform reports success for an HTTP error page too, since CURLOPT_FAILONERROR is
      // not set, so the status is checked apart.
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      // Closing inside the timed span counts the flush of buffered bytes, and doing it before the
      // check leaves no file open when the check throws.
      std::fclose(file);
      if (result != CURLE_OK || status != 200) throw std::runtime_error("baseline fetch failed: " + s.urls[i]);
    }
    const double seconds = since(start);
    state.SetIterationTime(seconds);
    baselineSeconds += seconds;
    ++baselineRuns;
  }
  curl_easy_cleanup(curl);
}

// With a fixed iteration count the library makes no trial runs to find one, so the sums hold
// measured iterations only. UseManualTime makes it report the seconds given to SetIterationTime.
BENCHMARK(BM_PlainCurlBaseline)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateResources)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints nothing unless both benchmarks ran, as when a filter picks one, which also avoids
// dividing by zero. With means of 300 ms for the baseline and 200 ms for the update it prints
// 1.50x; above 1 the update is the faster.
void printSummary() {
  if (updateRuns == 0 || baselineRuns == 0) return;
  const double update = updateSeconds / static_cast<double>(updateRuns) * 1000;
  const double baseline = baselineSeconds / static_cast<double>(baselineRuns) * 1000;
  std::printf("\n%d resources: update %.1f ms (verified, inflated, renamed), plain curl %.1f ms (fetched, written)\n",
              kResources, update, baseline);
  std::printf("baseline/update: %.2fx\n", baseline / update);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
