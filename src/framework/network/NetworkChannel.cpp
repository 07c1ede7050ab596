/*
 * Drives one channel from the main thread. Connect makes a fresh connection; Update then takes its
 * notices, which move the state, feed packets to handlers and raise events, before it runs the
 * heartbeat and flushes the send stream. Send appends to that stream and flushes early once it is
 * large. Handlers and the helper may close or destroy the channel in the middle of a step, so the
 * guard and the connection pointer are checked before the step goes on.
 */
#include "framework/network/NetworkChannel.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/log/Debug.h"
#include "framework/event/EventComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkCustomErrorEventArgs.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "framework/network/NetworkThread.h"
#include "framework/network/TcpConnection.h"

namespace Framework {
namespace {

// A burst of sends starts going out before the frame step. Larger writes wake
// the peer less often; much larger ones keep it idle while the stream fills.
constexpr std::size_t kFlushBytes = 256 * 1024;

}  // namespace

// Channel and guard point at each other. The channel's destructor nulls the guard's pointer, so
// Destroyed turns true and the guard's own destructor leaves the freed channel alone.
struct NetworkChannel::UpdateGuard {
  explicit UpdateGuard(NetworkChannel& channel) : channel(&channel) { channel.guard_ = this; }
  ~UpdateGuard() {
    if (channel != nullptr) channel->guard_ = nullptr;
  }
  bool Destroyed() const { return channel == nullptr; }

  NetworkChannel* channel;
};

NetworkChannel::NetworkChannel(std::string name, Reflect::Ref<INetworkChannelHelper> helper, NetworkThread& thread,
                               Reflect::Object* eventSender)
    : name_(std::move(name)), helper_(std::move(helper)), headerLength_(0), thread_(thread), eventSender_(eventSender) {
  if (!helper_) throw GameFrameworkException("Network channel helper is invalid.");
  // Read here rather than in the initializer list, because a null helper has to be refused first.
  headerLength_ = helper_->PacketHeaderLength();
  if (headerLength_ <= 0)
    throw GameFrameworkException("Packet header length " + std::to_string(headerLength_) + " of network channel '" +
                                 name_ + "' is not positive.");
}

NetworkChannel::~NetworkChannel() {
  if (guard_ != nullptr) guard_->channel = nullptr;
  // The connection goes first, so that what its teardown posts is queued ahead of the empty work
  // item waited for below.
  connection_.reset();
  // Every Close posted so far has run once this returns, so no decoder of this
  // channel can still be using the helper.
  thread_.PostAndWait([] {});
  // An exception leaving a destructor would end the program, so a failing Shutdown is only logged.
  try {
    helper_->Shutdown();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

void NetworkChannel::SetHeartBeatInterval(float seconds) {
  // Written as a negation so that NaN is refused too: NaN >= 0 is false.
  if (!(seconds >= 0))
    throw std::invalid_argument("HeartBeatInterval must not be negative, got " + std::to_string(seconds));
  heartBeatInterval_ = seconds;
}

void NetworkChannel::SetMaxPacketLength(int bytes) {
  if (bytes < 0) throw std::invalid_argument("MaxPacketLength must not be negative, got " + std::to_string(bytes));
  maxPacketLength_ = bytes;
}

void NetworkChannel::Connect(const std::string& host, int port) {
  if (state_ != State::Closed)
    throw GameFrameworkException("Network channel '" + name_ + "' is already " +
                                 (state_ == State::Connected ? "connected." : "connecting."));
  if (port < 1 || port > 65535) throw std::invalid_argument("port " + std::to_string(port) + " is not in 1..65535");
  connection_ =
      std::make_unique<TcpConnection>(thread_, TcpConnection::Settings{helper_.Get(), headerLength_, maxPacketLength_});
  connection_->Connect(host, port);
  // Set only after Connect returns, so a throw leaves the state Closed and Connect can be called
  // again.
  state_ = State::Connecting;
  ResetHeartBeat();
}

void NetworkChannel::Send(Reflect::Ref<Packet> packet) {
  if (!packet) throw std::invalid_argument("packet is nil");
  if (state_ != State::Connected) {
    RaiseError(NetworkErrorCode::SendError, "Network channel '" + name_ + "' is not connected.");
    return;
  }
  // Marks where this packet starts. If the stream holds 100 bytes and the helper appends 30 before
  // it fails, the stream is cut back to 100, so no partial frame reaches the server and packets
  // queued earlier still go out.
  std::size_t before = sendStream_.size();
  std::string failure;
  try {
    if (!helper_->Serialize(*packet, sendStream_)) failure = "Serialize packet failed.";
  } catch (const std::exception& e) {
    failure = std::string("Serialize packet failed: ") + e.what();
  }
  if (!failure.empty()) {
    sendStream_.resize(before);
    RaiseError(NetworkErrorCode::SerializeError, std::move(failure));
    return;
  }
  if (sendStream_.size() >= kFlushBytes) Flush();
}

void NetworkChannel::Close() {
  if (state_ == State::Closed) return;
  // Must run before the state changes and the connection goes, since Flush does nothing unless the
  // channel is Connected.
  Flush();
  connection_.reset();
  // What a bounded frame step left over belongs to the connection just gone.
  notices_.clear();
  noticesHandled_ = 0;
  state_ = State::Closed;
  sendStream_.clear();
  ResetHeartBeat();
  // Raised last, when the channel is already Closed and its leftovers are gone, so a listener may
  // connect again.
  Raise<NetworkClosedEventArgs>();
}

void NetworkChannel::RegisterHandler(std::unique_ptr<IPacketHandler> handler) {
  if (!handler) throw GameFrameworkException("Packet handler is invalid.");
  int id = handler->Id();
  // try_emplace keeps the first handler when the id is taken. The map holds shared pointers so
  // that Dispatch can keep a running handler alive.
  if (!handlers_.try_emplace(id, std::move(handler)).second)
    throw GameFrameworkException("Already exist packet handler '" + std::to_string(id) + "' on network channel '" +
                                 name_ + "'.");
}

void NetworkChannel::PostToNetworkThread(std::function<void()> work) { thread_.Post(std::move(work)); }

void NetworkChannel::Update(double realElapseSeconds) {
  UpdateGuard guard(*this);
  HandleNotices(guard);
  if (guard.Destroyed()) return;
  UpdateHeartBeat(guard, realElapseSeconds);
  if (guard.Destroyed()) return;
  Flush();
}

void NetworkChannel::HandleNotices(UpdateGuard& guard) {
  if (!connection_) return;
  TcpConnection* source = connection_.get();
  std::vector<ChannelNotice> batch;
  // The batch is moved into a local because a handler may call Close, which clears notices_, or
  // destroy the channel while the loop still reads a notice.
  batch.swap(notices_);
  std::size_t handled = std::exchange(noticesHandled_, 0);
  // While a backlog lasts, the connection's queue stays full and its network
  // thread waits, instead of the backlog growing here.
  if (batch.size() - handled < kMaxPacketsPerFrame) {
    batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(handled));
    handled = 0;
    source->TakeNotices(batch);
  }
  for (std::size_t packets = 0; handled < batch.size() && packets < kMaxPacketsPerFrame; ++handled) {
    ChannelNotice& notice = batch[handled];
    switch (notice.kind) {
      case ChannelNotice::Kind::Connected:
        state_ = State::Connected;
        ResetHeartBeat();
        Raise<NetworkConnectedEventArgs>();
        break;
      case ChannelNotice::Kind::Packet:
        ++packets;
        // Noted before Dispatch, because the handler may destroy the channel and these fields with
        // it.
        missHeartBeatCount_ = 0;
        receivedSinceHeartBeat_ = true;
        Dispatch(*notice.packet);
        ReferencePool::Release(std::move(notice.packet));
        break;
      case ChannelNotice::Kind::Closed: Close(); break;
      case ChannelNotice::Kind::Error:
        // Only a failed connection attempt returns the channel to Closed here; an error on a
        // connected channel leaves its state alone.
        if (state_ == State::Connecting) {
          connection_.reset();
          state_ = State::Closed;
        }
        RaiseError(notice.errorCode, std::move(notice.message));
        break;
      case ChannelNotice::Kind::CustomError:
        Raise<NetworkCustomErrorEventArgs>(std::move(notice.customErrorData));
        break;
    }
    // Closed, reconnected or destroyed by a handler: the rest of the batch
    // belongs to a connection that is gone.
    if (guard.Destroyed() || connection_.get() != source) return;
  }
  if (handled == batch.size()) {
    batch.clear();
    handled = 0;
  }
  // Swapping keeps the vector's capacity for the next step, even when everything was handled.
  notices_.swap(batch);
  noticesHandled_ = handled;
}

void NetworkChannel::Dispatch(Packet& packet) {
  auto it = handlers_.find(packet.Id());
  if (it == handlers_.end()) {
    Engine::Debug::LogWarning("Network channel '" + name_ + "' has no handler for packet id " +
                              std::to_string(packet.Id()) + ".");
    return;
  }
  // The handler may destroy this channel, and its handlers with it.
  std::shared_ptr<IPacketHandler> handler = it->second;
  // A throwing handler is logged and costs only its own packet; the rest of the batch is still
  // dispatched.
  try {
    handler->Handle(this, packet);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

// With an interval of 30 seconds, the first heartbeat goes out at 30. If nothing arrives by 60,
// the miss count becomes 1 and another heartbeat is sent; a packet at 70 sets the count to 0, and
// 90 passes without a miss.
void NetworkChannel::UpdateHeartBeat(UpdateGuard& guard, double realElapseSeconds) {
  if (state_ != State::Connected || heartBeatInterval_ <= 0) return;
  heartBeatElapse_ += realElapseSeconds;
  if (heartBeatElapse_ < heartBeatInterval_) return;
  // Set to 0 rather than reduced by the interval, so one very long frame causes a single
  // heartbeat, not a burst.
  heartBeatElapse_ = 0;
  // Silence counts as a miss only if the previous heartbeat really went out.
  if (heartBeatSent_ && !receivedSinceHeartBeat_) {
    ++missHeartBeatCount_;
    Raise<NetworkMissHeartBeatEventArgs>(missHeartBeatCount_);
  }
  receivedSinceHeartBeat_ = false;
  heartBeatSent_ = false;
  // The script behind the helper may destroy this channel, and the helper with it.
  Reflect::Ref<INetworkChannelHelper> helper = helper_;
  bool sent = false;
  try {
    sent = helper->SendHeartBeat();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  // A heartbeat that was declined or threw leaves this false, so the next interval cannot count a
  // miss.
  if (!guard.Destroyed()) heartBeatSent_ = sent;
}

void NetworkChannel::Flush() {
  if (state_ != State::Connected) return;
  if (sendStream_.empty()) return connection_->Pump();
  connection_->Send(sendStream_);
  // The room handed back may be a past backlog's, which must not stay pinned.
  if (sendStream_.capacity() > 4 * kFlushBytes) Reflect::Bytes().swap(sendStream_);
}

// Runs on connecting, on connected and on closing, so that no time or misses carry over from one
// connection to the next.
void NetworkChannel::ResetHeartBeat() {
  heartBeatElapse_ = 0;
  heartBeatSent_ = false;
  receivedSinceHeartBeat_ = false;
  missHeartBeatCount_ = 0;
}

template <class E, class... A>
void NetworkChannel::Raise(A&&... args) {
  // Without an event component the event is dropped; the channel itself works on.
  auto* events = GameEntry::GetComponent<EventComponent>();
  if (events == nullptr) return;
  Reflect::Ref<E> e = ReferencePool::Acquire<E>();
  e->Fill(Reflect::Handle<NetworkChannel>(this), std::forward<A>(args)...);
  events->Fire(eventSender_.Get(), std::move(e));
}

void NetworkChannel::RaiseError(NetworkErrorCode code, std::string message) {
  // Scripts may not listen, and a closed channel says nothing of why.
  Engine::Debug::LogWarning("Network channel '" + name_ + "' error: " + message);
  Raise<NetworkErrorEventArgs>(code, std::move(message));
}

// RegisterHandler and PostToNetworkThread are not bound, so they are reachable from C++ only.
void NetworkChannel::Bind(Reflect::ClassBuilder<NetworkChannel>& b) {
  b.Property("Name", &NetworkChannel::Name)
      .Property("Connected", &NetworkChannel::Connected)
      .Property("HeartBeatInterval", &NetworkChannel::HeartBeatInterval, &NetworkChannel::SetHeartBeatInterval)
      .Property("MissHeartBeatCount", &NetworkChannel::MissHeartBeatCount)
      .Property("MaxPacketLength", &NetworkChannel::MaxPacketLength, &NetworkChannel::SetMaxPacketLength)
      .Method("Connect", &NetworkChannel::Connect, {"host", "port"})
      .Method("Send", &NetworkChannel::Send, {"packet"})
      .Method("Close", &NetworkChannel::Close);
}

}  // namespace Framework
