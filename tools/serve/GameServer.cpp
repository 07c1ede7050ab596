#include "GameServer.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <asio.hpp>
#include <deque>
#include <exception>
#include <future>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "framework/network/NetworkChannel.h"
#include "game/net/MessageFrame.h"
#include "game/net/MessageFrameError.h"
#include "game/script/CryptUtility.h"

namespace GameTool {
namespace {

using asio::ip::tcp;
using Game::Runtime::MessageFrame;
using Reflect::Bytes;

constexpr std::int32_t kMaxBody = Framework::NetworkChannel::kDefaultMaxPacketLength;

void log(const std::string& line) { Engine::Debug::Log("Game server: " + line); }

// Finds "type":"heartbeat" among the members of a top-level object as the text
// streams past: no tree is built and the parse is iterative, so no nesting a
// client sends can exhaust the server's stack; the limit bounds the rest.
class HeartBeatFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, HeartBeatFinder> {
 public:
  static constexpr int kMaxDepth = 1000;

  bool Found() const { return found_; }

  bool Default() { return Scalar(); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (typeValue_) found_ = std::string_view(text, length) == "heartbeat";
    return Scalar();
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    typeValue_ = depth_ == 1 && !sawType_ && std::string_view(text, length) == "type";
    sawType_ = sawType_ || typeValue_;
    return true;
  }
  bool StartObject() { return Enter(); }
  bool StartArray() { return Enter(); }
  bool EndObject(rapidjson::SizeType) { return Leave(); }
  bool EndArray(rapidjson::SizeType) { return Leave(); }

 private:
  bool Enter() {
    typeValue_ = false;
    return ++depth_ <= kMaxDepth;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  bool Scalar() {
    typeValue_ = false;
    return true;
  }

  int depth_ = 0;
  bool typeValue_ = false;  // the next value is the top-level "type"
  bool sawType_ = false;
  bool found_ = false;
};

bool isHeartBeat(const std::string& text) {
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::Reader reader;
  HeartBeatFinder finder;
  return !reader.Parse<rapidjson::kParseIterativeFlag>(bytes, finder).IsError() && finder.Found();
}

// Copies a message for the log with the values of secret-looking members
// ("token", "password", "secret", "sign", "key" in the name, any case) and
// everything below them shown as "***": a login message must not leave its
// token in a log. Iterative and depth-limited like the heartbeat check.
class SecretMasker : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, SecretMasker> {
 public:
  static constexpr int kMaxDepth = HeartBeatFinder::kMaxDepth;

  explicit SecretMasker(rapidjson::Writer<rapidjson::StringBuffer>& out) : out_(out) {}

  bool Null() { return Value([&] { return out_.Null(); }); }
  bool Bool(bool b) { return Value([&] { return out_.Bool(b); }); }
  bool Int(int i) { return Value([&] { return out_.Int(i); }); }
  bool Uint(unsigned u) { return Value([&] { return out_.Uint(u); }); }
  bool Int64(std::int64_t i) { return Value([&] { return out_.Int64(i); }); }
  bool Uint64(std::uint64_t u) { return Value([&] { return out_.Uint64(u); }); }
  bool Double(double d) { return Value([&] { return out_.Double(d); }); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return Value([&] { return out_.RawNumber(text, length, copy); });
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return Value([&] { return out_.String(text, length, copy); });
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    if (hidden_ > 0) return true;
    secretNext_ = isSecret(std::string_view(text, length));
    return out_.Key(text, length, copy);
  }
  bool StartObject() { return Enter([&] { return out_.StartObject(); }); }
  bool StartArray() { return Enter([&] { return out_.StartArray(); }); }
  bool EndObject(rapidjson::SizeType n) { return Leave([&] { return out_.EndObject(n); }); }
  bool EndArray(rapidjson::SizeType n) { return Leave([&] { return out_.EndArray(n); }); }

 private:
  static bool isSecret(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view part : {"token", "password", "secret", "sign", "key"})
      if (lower.find(part) != std::string::npos) return true;
    return false;
  }
  template <class Write>
  bool Value(Write write) {
    if (hidden_ > 0) return true;
    if (std::exchange(secretNext_, false)) return out_.String("***");
    return write();
  }
  template <class Write>
  bool Enter(Write write) {
    if (++depth_ > kMaxDepth) return false;
    if (hidden_ > 0) return ++hidden_, true;
    if (std::exchange(secretNext_, false)) return hidden_ = 1, out_.String("***");
    return write();
  }
  template <class Write>
  bool Leave(Write write) {
    --depth_;
    if (hidden_ > 0) return --hidden_, true;
    return write();
  }

  rapidjson::Writer<rapidjson::StringBuffer>& out_;
  int depth_ = 0;
  int hidden_ = 0;  // containers open below a secret member
  bool secretNext_ = false;
};

// The message as the log shows it: JSON with its secrets masked, other text as it came.
std::string shownText(const std::string& text) {
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  SecretMasker masker(writer);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseIterativeFlag>(bytes, masker).IsError()) return text;
  return {out.GetString(), out.GetSize()};
}

// {"type":"heartbeat","seq":N} or {"type":"echo","seq":N,"echo":"<the message's text>"}.
std::string replyTo(const std::string& text, int seq) {
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  bool heartBeat = isHeartBeat(text);
  writer.StartObject();
  writer.Key("type");
  writer.String(heartBeat ? "heartbeat" : "echo");
  writer.Key("seq");
  writer.Int(seq);
  if (!heartBeat) {
    writer.Key("echo");
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  }
  writer.EndObject();
  return {out.GetString(), out.GetSize()};
}

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, const GameServerOptions& options, const std::string& key)
      : socket_(std::move(socket)), options_(options), key_(key) {
    asio::error_code ignored;
    tcp::endpoint remote = socket_.remote_endpoint(ignored);
    peer_ = remote.address().to_string() + ":" + std::to_string(remote.port());
  }

  void Start() {
    log(peer_ + " connected");
    if (!options_.silent && !options_.greeting.empty()) Send(options_.greeting);
    ReadHeader();
  }

  void Close() {
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  void ReadHeader() {
    asio::async_read(socket_, asio::buffer(header_),
                     [self = shared_from_this()](const asio::error_code& e, std::size_t) { self->HeaderRead(e); });
  }

  void HeaderRead(const asio::error_code& error) {
    if (error) return Gone(error);
    std::int32_t length = 0;
    try {
      length = MessageFrame::ReadLength(header_);
      if (length > kMaxBody)
        throw Game::Runtime::MessageFrameError("packet length " + std::to_string(length) + " is above " +
                                               std::to_string(kMaxBody));
    } catch (const Game::Runtime::MessageFrameError& e) {
      return Refuse(e.what());
    }
    body_.resize(static_cast<std::size_t>(length));
    asio::async_read(socket_, asio::buffer(body_),
                     [self = shared_from_this()](const asio::error_code& e, std::size_t) { self->BodyRead(e); });
  }

  void BodyRead(const asio::error_code& error) {
    if (error) return Gone(error);
    std::string text;
    try {
      text = MessageFrame::DecodeBody(body_, key_);
    } catch (const Game::Runtime::MessageFrameError& e) {
      return Refuse(e.what());
    }
    ++received_;
    log(peer_ + " message " + std::to_string(received_) + " (" + std::to_string(body_.size()) + "-byte body): " + shownText(text));
    if (!options_.silent) Send(replyTo(text, received_));
    if (options_.closeAfter > 0 && received_ >= options_.closeAfter) {
      log("closing " + peer_ + " after " + std::to_string(received_) + " messages");
      closing_ = true;
      if (queue_.empty()) Close();
      return;
    }
    ReadHeader();
  }

  void Send(const std::string& text) {
    queue_.push_back(MessageFrame::Encode(text, key_));
    if (queue_.size() == 1) Write();
  }

  void Write() {
    asio::async_write(socket_, asio::buffer(queue_.front()),
                      [self = shared_from_this()](const asio::error_code& e, std::size_t) { self->Written(e); });
  }

  void Written(const asio::error_code& error) {
    queue_.pop_front();
    if (error) return Close();
    if (!queue_.empty()) return Write();
    if (closing_) Close();
  }

  void Refuse(const std::string& reason) {
    Engine::Debug::LogWarning("Game server: " + peer_ + " bad frame: " + reason + "; closing the connection");
    Close();
  }

  void Gone(const asio::error_code& error) {
    if (error != asio::error::operation_aborted) log(peer_ + " disconnected");
  }

  tcp::socket socket_;
  const GameServerOptions& options_;
  const std::string& key_;
  std::string peer_;
  std::array<std::uint8_t, MessageFrame::kHeaderLength> header_{};
  Bytes body_;
  std::deque<Bytes> queue_;
  int received_ = 0;
  bool closing_ = false;
};

}  // namespace

struct GameServer::State {
  GameServerOptions options;
  std::string key;
  asio::io_context context{1};
  tcp::acceptor acceptor{context};
  std::vector<std::weak_ptr<Connection>> connections;
  std::thread thread;
  bool started = false;

  void Accept() {
    acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
      if (error) return;
      auto connection = std::make_shared<Connection>(std::move(socket), options, key);
      std::erase_if(connections, [](const auto& c) { return c.expired(); });
      connections.push_back(connection);
      connection->Start();
      Accept();
    });
  }

  void CloseAll() {
    asio::error_code ignored;
    acceptor.close(ignored);
    for (const auto& c : connections)
      if (auto connection = c.lock()) connection->Close();
  }
};

GameServer::GameServer(GameServerOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

GameServer::~GameServer() { Stop(); }

int GameServer::Start() {
  State& s = *state_;
  if (s.started) throw std::logic_error("Game server: a server starts once");
  s.started = true;
  const std::string address = s.options.host + ":" + std::to_string(s.options.port);
  s.key = Game::Runtime::CryptUtility::NetMsgPassWord();
  try {
    tcp::resolver resolver(s.context);
    tcp::endpoint endpoint = *resolver.resolve(s.options.host, std::to_string(s.options.port)).begin();
    s.acceptor.open(endpoint.protocol());
    s.acceptor.set_option(tcp::acceptor::reuse_address(true));
    s.acceptor.bind(endpoint);
    s.acceptor.listen();
  } catch (const std::system_error& e) {
    asio::error_code ignored;
    s.acceptor.close(ignored);
    throw std::runtime_error("Game server: cannot listen on " + address + ": " + e.code().message());
  }
  int port = s.acceptor.local_endpoint().port();
  log("listening on " + s.options.host + ":" + std::to_string(port));
  s.Accept();
  s.thread = std::thread([&s] {
    try {
      s.context.run();
    } catch (const std::exception& e) {
      Engine::Debug::LogError(std::string("Game server: ") + e.what());
    }
  });
  return port;
}

void GameServer::Stop() {
  State& s = *state_;
  if (!s.thread.joinable()) return;
  std::promise<void> closed;
  asio::post(s.context, [&s, &closed] {
    s.CloseAll();
    closed.set_value();
  });
  closed.get_future().wait_for(std::chrono::seconds(5));
  s.context.stop();
  s.thread.join();
}

void AddGameServerOptions(CLI::App& serve, GameServerOptions& options) {
  serve.add_option("--game-port", options.port, "game server port (0: any free port)")->check(CLI::Range(0, 65535));
  serve.add_option("--greeting", options.greeting, "message the game server sends first to each client");
  serve.add_flag("--silent", options.silent, "the game server receives but never answers");
  serve.add_option("--close-after", options.closeAfter, "the game server closes a connection after N messages")
      ->check(CLI::NonNegativeNumber);
}

}  // namespace GameTool
