// Network messages against plain baselines measured in the same run.
//
// Frame: one 1 KB JSON message through SendMessage's encoding and the channel
// helper's two decoders (pooled header and packet included), against raw EVP
// encrypting and decrypting the same bytes with the cipher fetched once and
// the key set at every call, as the message key may change between any two
// (the program compares the key and keeps its schedule while it is the same).
//
// Burst: 10 000 such messages sent at once to a loopback server that sends
// every byte back; ours go through SendMessage, the main thread's writes, the
// network thread's reading and the helper's decoding, and count when a C++
// packet handler gets each reply on the main thread, in an unpaced frame loop. The baseline is a plain Asio
// client on its own thread that writes the same frames, already encoded, and
// counts the reply frames as their bytes arrive.
//
// Prints each baseline's time over ours (goals: frame 0.8, burst 0.7), from
// the medians of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MedianReporter.h"

#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/network/NetworkComponent.h"
#include "game/ClientLayers.h"
#include "game/net/JsonPacket.h"
#include "game/net/MessageFrame.h"
#include "game/net/NetworkChannelExtension.h"
#include "game/net/NetworkChannelHelper.h"
#include "game/script/CryptUtility.h"

namespace {

using asio::ip::tcp;
using Game::Runtime::CryptUtility;
using Game::Runtime::MessageFrame;
using Reflect::Bytes;

constexpr int kBurst = 10000;
constexpr int kRepetitions = 9;

const std::string& message() {
  static const std::string text = [] {
    std::string t = "{\"data\":\"";
    while (t.size() < 1024 - 2) t.push_back(static_cast<char>('a' + t.size() % 26));
    return t + "\"}";
  }();
  return text;
}

const std::string& key() { return CryptUtility::NetMsgPassWord(); }

// ---- frame ----

void RawFrame(benchmark::State& state) {
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr);
  const auto* k = reinterpret_cast<const unsigned char*>(key().data());
  const auto* in = reinterpret_cast<const unsigned char*>(message().data());
  const int size = static_cast<int>(message().size());
  std::vector<unsigned char> sealed(message().size() + 16), opened(message().size() + 16);
  for (auto _ : state) {
    int n = 0, last = 0, m = 0;
    EVP_CipherInit_ex2(ctx, nullptr, k, nullptr, 1, nullptr);
    EVP_CipherUpdate(ctx, sealed.data(), &n, in, size);
    EVP_CipherFinal_ex(ctx, sealed.data() + n, &last);
    EVP_CipherInit_ex2(ctx, nullptr, k, nullptr, 0, nullptr);
    EVP_CipherUpdate(ctx, opened.data(), &m, sealed.data(), n + last);
    EVP_CipherFinal_ex(ctx, opened.data() + m, &last);
    benchmark::DoNotOptimize(opened.data());
    benchmark::ClobberMemory();
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(cipher);
}

void OurFrame(benchmark::State& state) {
  auto helper = Reflect::MakeRef<Game::Runtime::NetworkChannelHelper>();
  std::any customErrorData;
  for (auto _ : state) {
    Bytes frame = MessageFrame::Encode(message(), key());
    std::span<const std::uint8_t> bytes(frame);
    Reflect::Ref<Framework::PacketHeader> header = helper->DeserializePacketHeader(bytes.first(4), customErrorData);
    Reflect::Ref<Framework::Packet> packet = helper->DeserializePacket(*header, bytes.subspan(4), customErrorData);
    benchmark::DoNotOptimize(static_cast<Game::Runtime::JsonPacket&>(*packet).JsonData.data());
    Framework::ReferencePool::Release(std::move(header));
    Framework::ReferencePool::Release(std::move(packet));
  }
}

// ---- burst ----

// Sends every byte it receives back, on its own thread.
class EchoServer {
 public:
  EchoServer() : acceptor_(context_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    Accept();
    thread_ = std::thread([this] { context_.run(); });
  }
  ~EchoServer() {
    context_.stop();
    thread_.join();
  }
  int Port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Session : std::enable_shared_from_this<Session> {
    explicit Session(tcp::socket s) : socket(std::move(s)) {}
    void Read() {
      socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](asio::error_code e, std::size_t n) {
        if (!e)
          asio::async_write(self->socket, asio::buffer(self->buffer, n), [self](asio::error_code e2, std::size_t) {
            if (!e2) self->Read();
          });
      });
    }
    tcp::socket socket;
    std::array<std::uint8_t, 256 * 1024> buffer;
  };
  void Accept() {
    acceptor_.async_accept([this](asio::error_code e, tcp::socket socket) {
      if (e) return;
      socket.set_option(tcp::no_delay(true));
      std::make_shared<Session>(std::move(socket))->Read();
      Accept();
    });
  }

  asio::io_context context_;
  tcp::acceptor acceptor_;
  std::thread thread_;
};

EchoServer& server() {
  static EchoServer s;
  return s;
}

// The program's helper and its decoders, with a C++ handler that counts in
// place of the one that calls scripts.
class CountingHelper : public Game::Runtime::NetworkChannelHelper {
 public:
  class Counter : public Framework::IPacketHandler {
   public:
    explicit Counter(int& count) : count_(count) {}
    int Id() const override { return Game::Runtime::JsonPacket::kId; }
    void Handle(Reflect::Object*, Framework::Packet& packet) override {
      if (static_cast<Game::Runtime::JsonPacket&>(packet).JsonData.size() == message().size()) ++count_;
    }

   private:
    int& count_;
  };

  void Initialize(Framework::NetworkChannel* channel) override {
    channel->RegisterHandler(std::make_unique<Counter>(count));
  }
  void Shutdown() override {}

  int count = 0;
};

void OurBurst(benchmark::State& state) {
  Engine::Player player({.fixedDt = 0.001, .unpaced = true});
  auto* root = new Engine::GameObject("Framework");
  root->AddComponent<Framework::EventComponent>();
  auto* network = root->AddComponent<Framework::NetworkComponent>();
  auto helper = Reflect::MakeRef<CountingHelper>();
  Framework::NetworkChannel* channel = network->CreateNetworkChannel("bench", helper);
  channel->SetHeartBeatInterval(0);
  channel->Connect("127.0.0.1", server().Port());
  while (!channel->Connected()) player.RunFrame();

  for (auto _ : state) {
    helper->count = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBurst; ++i) Game::Runtime::NetworkChannelExtension::SendMessage(channel, message());
    while (helper->count < kBurst) player.RunFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void RawBurst(benchmark::State& state) {
  Bytes frames;
  for (int i = 0; i < kBurst; ++i) {
    Bytes frame = MessageFrame::Encode(message(), key());
    frames.insert(frames.end(), frame.begin(), frame.end());
  }
  asio::io_context context;
  tcp::socket socket(context);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server().Port()));
  socket.set_option(tcp::no_delay(true));
  std::vector<std::uint8_t> buffer(256 * 1024);

  for (auto _ : state) {
    int count = 0;
    std::size_t want = 4, have = 0;  // bytes of the current header or body
    bool inBody = false;
    std::uint8_t header[4];
    std::function<void()> read = [&] {
      socket.async_read_some(asio::buffer(buffer), [&](asio::error_code e, std::size_t n) {
        if (e) return;
        for (std::size_t i = 0; i < n;) {
          std::size_t take = std::min(want - have, n - i);
          if (!inBody) std::copy_n(buffer.data() + i, take, header + have);
          i += take;
          have += take;
          if (have < want) break;
          if (inBody) {
            ++count;
            inBody = false;
            want = 4;
          } else {
            inBody = true;
            want = (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) | (std::size_t{header[2]} << 8) |
                   header[3];
          }
          have = 0;
        }
        if (count < kBurst) read();
      });
    };
    auto start = std::chrono::steady_clock::now();
    std::thread client([&] {
      asio::async_write(socket, asio::buffer(frames), [](asio::error_code, std::size_t) {});
      read();
      context.run();
      context.restart();
    });
    client.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Game::Runtime::RegisterClientLayers();
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (auto [name, fn] : {std::pair{"RawFrame", &RawFrame}, {"OurFrame", &OurFrame}})
    benchmark::RegisterBenchmark(name, fn)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  for (auto [name, fn] : {std::pair{"RawBurst", &RawBurst}, {"OurBurst", &OurBurst}})
    benchmark::RegisterBenchmark(name, fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* what : {"Frame", "Burst"}) {
    auto raw = reporter.median.find(std::string("Raw") + what);
    auto ours = reporter.median.find(std::string("Our") + what);
    if (raw == reporter.median.end() || ours == reporter.median.end()) continue;
    std::printf("%s, 1 KB messages: raw / ours = %.3f\n", what, raw->second / ours->second);
  }
  benchmark::Shutdown();
}
