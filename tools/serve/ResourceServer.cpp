/*
 * Serves the files of one folder over HTTP and can spoil chosen answers in a repeatable way. Start
 * registers a single catch-all GET handler and leaves the accept loop to HttpServerThread;
 * requests then run Answer on server threads, possibly several at once. Answer checks the path,
 * reads the file, counts the request, and lets the fault sets decide the body and how it is sent.
 * Those threads share the request counts, which a mutex guards, and the atomic stop flag; the
 * options are only read once serving has begun.
 */
#include "ResourceServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "HttpServerThread.h"
#include "framework/resource/ResourceName.h"

namespace GameTool {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = 16 * 1024;

// "Assets/a.lua.bytes.0123abcd.dat" is the resource "Assets/a.lua.bytes".
std::string resourceNameOf(const std::string& file) {
  // Exactly eight lower-case hex digits count as a hash. A file named otherwise keeps its full
  // name, and is counted and faulted under that.
  static const std::regex hashed(R"((.+)\.[0-9a-f]{8}\.dat)");
  std::smatch m;
  return std::regex_match(file, m, hashed) ? m[1].str() : file;
}

}  // namespace

// `loop` holds a reference to `server`, so it is declared after it and destroyed before it.
struct ResourceServer::State {
  ResourceServerOptions options;
  httplib::Server server;
  HttpServerThread loop{server};
  int port = 0;
  std::mutex mutex;
  std::map<std::string, int> requests;
  std::atomic<bool> stopping{false};

  // Whether the fault of `names` applies to the count-th request of `name`.
  bool Faulted(const std::set<std::string>& names, const std::string& name, int count) const {
    // Counts start at 1: with faultTimes 2, requests 1 and 2 are faulted and the third is answered
    // normally.
    return names.count(name) != 0 && (options.faultTimes == 0 || count <= options.faultTimes);
  }

  void Answer(const httplib::Request& req, httplib::Response& res) {
    const std::string& prefix = options.prefix;
    // The length test comes first, so the index below it is in range. With prefix "/web", "/web/"
    // names no file and "/webs/a" fails on the slash.
    if (req.path.size() <= prefix.size() + 1 || req.path.compare(0, prefix.size(), prefix) != 0 ||
        req.path[prefix.size()] != '/') {
      res.status = 404;
      return;
    }
    const std::string file = req.path.substr(prefix.size() + 1);
    std::error_code ec;
    // The name is checked before the disk is touched. With `ec`, a failed lookup counts as no file
    // instead of throwing.
    if (!Framework::ResourceName::IsSafe(file) || !fs::is_regular_file(fs::path(options.root) / file, ec)) {
      res.status = 404;
      return;
    }
    std::ifstream in(fs::path(options.root) / file, std::ios::binary);
    std::string body(std::istreambuf_iterator<char>(in), {});

    const std::string name = resourceNameOf(file);
    int count = 0;
    {
      std::lock_guard lock(mutex);
      // Taken under the lock and kept in a local, so simultaneous requests get different counts
      // and nobody holds the lock while sleeping.
      count = ++requests[name];
    }
    if (options.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.slowMs));
    if (Faulted(options.fail, name, count)) {
      res.status = 500;
      res.set_content("injected failure", "text/plain");
      return;
    }
    // These three can combine, in this order. A 10-byte body in all three sets is cut to 5 bytes,
    // has byte 2 changed, then grows to 5 + 5 + 7 = 17.
    if (Faulted(options.truncate, name, count)) body.resize(body.size() / 2);
    if (Faulted(options.corrupt, name, count) && !body.empty()) body[body.size() / 2] ^= 0x5a;
    if (Faulted(options.pad, name, count)) body += body + "padding";
    if (Faulted(options.cut, name, count) || Faulted(options.stall, name, count)) {
      SendHalf(res, std::move(body), Faulted(options.stall, name, count));
      return;
    }
    if (options.slowMs <= 0) {
      res.set_content(body, "application/octet-stream");
      return;
    }
    const int slowMs = options.slowMs;
    // The provider runs after Answer has returned, so it shares ownership of the body.
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), "application/octet-stream",
                             [shared, slowMs](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               // Called again until all is sent: 40 KiB goes out as 16, 16 and 8
                               // KiB, with a pause after the first two.
                               std::size_t n = std::min(length, kPiece);
                               if (!sink.write(shared->data() + offset, n)) return false;
                               if (offset + n < shared->size())
                                 std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
                               return true;
                             });
  }

  // Announces the whole file and sends its first half; then closes the
  // connection, or with `stall` holds it open without a byte until the client
  // gives up or the server stops.
  void SendHalf(httplib::Response& res, std::string body, bool stall) {
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), "application/octet-stream",
                             [this, shared, stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               const std::size_t half = shared->size() / 2;
                               // For 10 bytes the first call sends 5; the next arrives at offset 5
                               // and returns false, which ends the connection short of the
                               // announced length.
                               if (offset < half) return sink.write(shared->data() + offset, half - offset);
                               while (stall && !stopping && sink.is_writable())
                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               return false;
                             });
  }
};

ResourceServer::ResourceServer(ResourceServerOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  while (!state_->options.prefix.empty() && state_->options.prefix.back() == '/') state_->options.prefix.pop_back();
}

ResourceServer::~ResourceServer() { Stop(); }

int ResourceServer::Start() {
  State& s = *state_;
  // A reply's head and body go out in separate writes; without this the body
  // waits for the client's delayed acknowledgement of the head.
  s.server.set_tcp_nodelay(true);
  // A connection stays open for as many requests as an update makes.
  s.server.set_keep_alive_max_count(100000);
  s.server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.Answer(req, res); });
  s.port = s.loop.Start(s.options.host, s.options.port, "resource server");
  return s.port;
}

// The flag goes up first, so a stalled reply leaves its wait while the loop is being joined. A
// second call finds no thread to join and does nothing more.
void ResourceServer::Stop() {
  state_->stopping = true;
  state_->loop.Stop();
}

// The port is known only after Start; before that it reads 0.
std::string ResourceServer::Url() const {
  return "http://" + state_->options.host + ":" + std::to_string(state_->port) + state_->options.prefix;
}

}  // namespace GameTool
