// CryptUtility's AES on 4 KB buffers against raw OpenSSL EVP with the cipher
// and the context fetched once and the key set at every call (the key can
// change between any two calls). CryptUtility compares the key with the one it
// set last and keeps its schedule when they match, and as it pads the blocks
// itself its context is never reset between calls; the baseline writes into
// one reused buffer, while CryptUtility returns a new array from every call, so
// the ratio includes both. Prints CryptUtility's throughput as a fraction of
// the baseline's, from the medians of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"

#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"

namespace {

using Game::Runtime::CryptUtility;
using Reflect::Bytes;

constexpr std::size_t kSize = 4096;
constexpr int kRepetitions = 5;

const std::string& key() { return Game::Runtime::BuildConfig::Current().NetMsgKey(); }

Bytes plain() {
  std::mt19937 random(1);
  Bytes bytes(kSize);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// The raw EVP sequence; the output buffer is allocated once, outside the loop.
class RawAes {
 public:
  RawAes() : cipher_(EVP_CIPHER_fetch(nullptr, cipherName(), nullptr)), ctx_(EVP_CIPHER_CTX_new()) {
    EVP_CipherInit_ex2(ctx_, cipher_, nullptr, nullptr, 1, nullptr);
  }
  ~RawAes() {
    EVP_CIPHER_CTX_free(ctx_);
    EVP_CIPHER_free(cipher_);
  }
  std::size_t Run(const Bytes& in, Bytes& out, bool encrypt) {
    int n = 0, last = 0;
    // The context keeps its cipher; only the key (and direction) is set per call.
    EVP_CipherInit_ex2(ctx_, nullptr, reinterpret_cast<const unsigned char*>(key().data()), nullptr, encrypt, nullptr);
    EVP_CipherUpdate(ctx_, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx_, out.data() + n, &last);
    return static_cast<std::size_t>(n + last);
  }

 private:
  static const char* cipherName() {
    return key().size() == 16 ? "AES-128-ECB" : key().size() == 24 ? "AES-192-ECB" : "AES-256-ECB";
  }
  EVP_CIPHER* cipher_;
  EVP_CIPHER_CTX* ctx_;
};

void RawEncrypt(benchmark::State& state) {
  RawAes aes;
  Bytes in = plain(), out(kSize + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(aes.Run(in, out, true));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void RawDecrypt(benchmark::State& state) {
  RawAes aes;
  Bytes in = CryptUtility::AESEncrypt(plain(), key()), out(in.size() + 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(aes.Run(in, out, false));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void CryptEncrypt(benchmark::State& state) {
  Bytes in = plain();
  for (auto _ : state) benchmark::DoNotOptimize(CryptUtility::AESEncrypt(in, CryptUtility::NetMsgPassWord()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void CryptDecrypt(benchmark::State& state) {
  Bytes in = CryptUtility::AESEncrypt(plain(), key());
  for (auto _ : state) benchmark::DoNotOptimize(CryptUtility::AESDecrypt(in, CryptUtility::NetMsgPassWord()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

int main(int argc, char** argv) {
  // Interleaving spreads a noisy neighbour over both sides; a later flag overrides it.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (auto [name, fn] : {std::pair{"RawEncrypt", &RawEncrypt}, {"CryptEncrypt", &CryptEncrypt},
                          {"RawDecrypt", &RawDecrypt}, {"CryptDecrypt", &CryptDecrypt}})
    benchmark::RegisterBenchmark(name, fn)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* op : {"Encrypt", "Decrypt"}) {
    auto raw = reporter.median.find(std::string("Raw") + op);
    auto ours = reporter.median.find(std::string("Crypt") + op);
    if (raw == reporter.median.end() || ours == reporter.median.end()) continue;
    // Throughput ratio: the baseline's time over ours; the goal is at least 0.9.
    std::printf("AES %s 4 KB: CryptUtility / raw EVP throughput = %.3f\n", op, raw->second / ours->second);
  }
  benchmark::Shutdown();
}
