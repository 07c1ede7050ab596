/*
 * Answers a form post with an encrypted version record in a JSON envelope, or with a staged
 * failure. Start copies the reply key, registers one POST route and starts the loop; each request
 * then runs Answer on a server thread, which loads the record, encrypts it and wraps it. The
 * options and the key are set before the loop starts and only read afterwards, so Answer takes no
 * lock.
 */
#include "VersionServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "HttpServerThread.h"
#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "reflect/Json.h"
#include "reflect/Variant.h"

namespace GameTool {
namespace {

using Reflect::Variant;

// EVP_EncodeBlock also writes a closing NUL, hence the extra byte that the resize drops. 16 bytes
// need 4 * 6 + 1 = 25, and 24 remain.
std::string base64(const Reflect::Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string envelope(int code, const std::string& message, const std::string& data) {
  return Reflect::Json::Write(Variant(Reflect::VariantMap{{"code", code}, {"message", message}, {"data", data}}));
}

// The record as the client gets it, or an exception naming the file.
std::string recordText(const VersionServerOptions& o) {
  std::ifstream in(o.recordFile, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the version record " + o.recordFile);
  Variant record = Reflect::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  if (record.Kind() != Reflect::VariantKind::Map)
    throw std::runtime_error("the version record " + o.recordFile + " is not a JSON object");
  Reflect::VariantMap fields = record.AsMap();
  const Variant& urls = record.Get("updateUrlList");
  // A missing, null or empty list counts as no servers; any other value is passed on as it stands.
  bool noServers = urls.IsNil() || (urls.Kind() == Reflect::VariantKind::List && urls.AsList().empty());
  if (noServers && !o.updateUrl.empty()) {
    Variant servers(Reflect::VariantList{Variant(o.updateUrl)});
    // An existing entry is overwritten rather than a second one appended, so the key does not
    // appear twice.
    auto it =
        std::find_if(fields.begin(), fields.end(), [](const auto& field) { return field.first == "updateUrlList"; });
    if (it != fields.end())
      it->second = std::move(servers);
    else
      fields.emplace_back("updateUrlList", std::move(servers));
  }
  return Reflect::Json::Write(Variant(std::move(fields)));
}

}  // namespace

struct VersionServer::State {
  VersionServerOptions options;
  std::string replyKey;
  httplib::Server server;
  HttpServerThread loop{server};
  int port = 0;

  void Answer(const httplib::Request& req, httplib::Response& res) {
    // Runs before the wait and the failures, so the callback also sees requests that are then
    // refused. It may be called on several threads at once.
    if (options.onRequest) options.onRequest(req.body);
    if (options.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.slowMs));
    // The first failure set wins: `fail`, then `garbage`, then `refuse`.
    if (options.fail) {
      res.status = 500;
      res.set_content("version server failure", "text/plain");
      return;
    }
    if (options.garbage) {
      // The HTTP status stays a success; only the body is unusable, so the client fails while
      // decoding and not on the status.
      res.set_content("<html><body>502 Bad Gateway</body></html>\x01{", "text/html");
      return;
    }
    if (options.refuse) {
      res.set_content(envelope(1, *options.refuse, ""), "application/json");
      return;
    }
    // An unreadable or malformed record becomes a refusal carrying the exception's text. The
    // server keeps running, and a corrected file works on the next request.
    try {
      std::string record = recordText(options);
      Reflect::Bytes cipher =
          Game::Runtime::CryptUtility::AESEncrypt(Reflect::Bytes(record.begin(), record.end()), replyKey);
      res.set_content(envelope(0, "", base64(cipher)), "application/json");
    } catch (const std::exception& e) {
      res.set_content(envelope(1, e.what(), ""), "application/json");
    }
  }
};

VersionServer::VersionServer(VersionServerOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

VersionServer::~VersionServer() { Stop(); }

int VersionServer::Start() {
  State& s = *state_;
  // Must be set before the loop starts, since Answer reads it without a lock.
  s.replyKey = Game::Runtime::BuildConfig::Current().VersionReplyKey();
  // No reply waits on a delayed acknowledgement.
  s.server.set_tcp_nodelay(true);
  s.server.Post(s.options.path, [&s](const httplib::Request& req, httplib::Response& res) { s.Answer(req, res); });
  s.port = s.loop.Start(s.options.host, s.options.port, "version server");
  return s.port;
}

// Waits for answers in progress, so a slow one can delay the return by up to its `slowMs`.
void VersionServer::Stop() {
  state_->loop.Stop();
}

// Call after Start, which fills in the real port.
std::string VersionServer::Url() const {
  return "http://" + state_->options.host + ":" + std::to_string(state_->port) + state_->options.path;
}

}  // namespace GameTool
