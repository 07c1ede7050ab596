/*
 * Splits a connection between two threads. Session lives on the network thread, where it resolves,
 * connects, reads and decodes, and reports through notices_; TcpConnection lives on the main
 * thread and reaches Session by posting to it. TakeNotices brings the socket's descriptor over
 * with the Connected notice, and from then on the main thread writes to it directly. Close gives
 * writing back to Session, which sends the remainder before it closes the socket. The two sides
 * thus never write at the same time.
 */
#include "framework/network/TcpConnection.h"

#include <sys/socket.h>

#include <asio.hpp>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "framework/network/HandOverQueue.h"
#include "framework/network/NetworkThread.h"
#include "framework/network/PacketReader.h"

namespace Framework {

// The network thread's side. Completion handlers keep it alive; once closed it
// neither decodes nor reports, so the helper is not touched after Close has
// run on the network thread.
class TcpConnection::Session : public std::enable_shared_from_this<Session> {
 public:
  // The helper must not be null, and as the reader keeps a reference to it, it has to outlive the
  // decoding.
  Session(asio::io_context& context, const Settings& settings)
      : socket_(context),
        resolver_(context),
        reader_(*settings.helper, settings.headerLength, settings.maxPacketLength) {}

  HandOverQueue& Notices() { return notices_; }

  void Connect(const std::string& host, int port) {
    target_ = host + ":" + std::to_string(port);
    resolver_.async_resolve(host, std::to_string(port),
                            [self = shared_from_this()](const asio::error_code& error,
                                                        const asio::ip::tcp::resolver::results_type& endpoints) {
                              self->Resolved(error, endpoints);
                            });
  }

  // Used for the remainder that TcpConnection::Close hands over. At most one write is under way at
  // a time, and a non-empty writing_ marks it; bytes that come meanwhile wait for Written to send
  // them.
  void Send(Reflect::Bytes bytes) {
    if (closed_ || writeFailed_ || bytes.empty()) return;
    waiting_.push_back(std::move(bytes));
    if (writing_.empty()) Write();
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    resolver_.cancel();
    // While a write is under way the socket stays open, and Written closes it once everything has
    // gone out.
    if (writing_.empty()) CloseSocket();
  }

  // The main thread has taken what filled the queue.
  void Resume() {
    if (closed_ || !paused_) return;
    paused_ = false;
    // Frames may already wait in the reader, so decoding goes on with no new bytes before the
    // socket is read again.
    Deliver(0);
  }

 private:
  void Resolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints) {
    // A handler may already be queued when Close runs, so each step checks closed_ before it goes
    // on.
    if (closed_) return;
    if (error) return Fail(NetworkErrorCode::ConnectError, "Can not resolve " + target_ + ": " + error.message());
    asio::async_connect(
        socket_, endpoints,
        [self = shared_from_this()](const asio::error_code& e, const asio::ip::tcp::endpoint&) { self->Connected(e); });
  }

  void Connected(const asio::error_code& error) {
    if (closed_) return;
    if (error) return Fail(NetworkErrorCode::ConnectError, "Can not connect to " + target_ + ": " + error.message());
    asio::error_code ignored;
    // Small frames go out at once instead of being held back to be joined; failing to set this is
    // no reason to give up the connection.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Pushed before the first read, so that the main thread learns of the connection ahead of any
    // packet.
    notices_.Push(ChannelNotice::OfConnected(socket_.native_handle()));
    Read();
  }

  // One read at a time: the space belongs to the reader's buffer, which must stay put until the
  // read has completed.
  void Read() {
    std::span<std::uint8_t> space = reader_.Space();
    socket_.async_read_some(asio::buffer(space.data(), space.size()),
                            [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                              self->Received(error, count);
                            });
  }

  void Received(const asio::error_code& error, std::size_t count) {
    if (closed_) return;
    if (error == asio::error::eof) {
      // An end between two frames is an ordinary close. Inside a frame the error is reported
      // first, and Closed follows it.
      if (reader_.MidFrame())
        Fail(NetworkErrorCode::ReceiveError, "Connection to " + target_ + " closed in the middle of a frame.");
      return notices_.Push(ChannelNotice::Of(ChannelNotice::Kind::Closed));
    }
    if (error) return Fail(NetworkErrorCode::ReceiveError, "Can not receive from " + target_ + ": " + error.message());
    Deliver(count);
  }

  void Deliver(std::size_t count) {
    // Room() caps the packets decoded in this step; frames beyond it stay in the reader as bytes.
    bool goOn = reader_.Received(count, batch_, notices_.Room());
    bool room = notices_.PushAll(batch_, reader_.HoldsWholePart());
    if (!goOn) return;
    if (room) return Read();
    // No read is started, so unread data collects in the socket and TCP slows the peer down until
    // Resume.
    paused_ = true;
  }

  // Everything sent since the last write goes out in one gathering write.
  void Write() {
    // writing_ is empty here, so the swap also leaves waiting_ empty for the next sends. buffers_
    // only points into writing_, which must not change until Written.
    writing_.swap(waiting_);
    buffers_.clear();
    for (const Reflect::Bytes& bytes : writing_) buffers_.push_back(asio::buffer(bytes));
    asio::async_write(socket_, buffers_, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
      self->Written(error);
    });
  }

  void Written(const asio::error_code& error) {
    writing_.clear();
    if (error) {
      waiting_.clear();
      // Once closed, a failed write is not reported; the socket still has to be closed.
      if (closed_) return CloseSocket();
      writeFailed_ = true;
      return Fail(NetworkErrorCode::SendError, "Can not send to " + target_ + ": " + error.message());
    }
    if (!waiting_.empty()) {
      Write();
    } else if (closed_) {
      CloseSocket();
    }
  }

  // Only reports. The socket stays open until Close, so the descriptor the main thread holds is
  // not reused for something else under it.
  void Fail(NetworkErrorCode code, std::string message) {
    notices_.Push(ChannelNotice::OfError(code, std::move(message)));
  }

  // Errors are ignored because the socket may never have been opened or connected.
  void CloseSocket() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  asio::ip::tcp::socket socket_;
  asio::ip::tcp::resolver resolver_;
  PacketReader reader_;
  // The one member that the main thread uses directly, through Notices.
  HandOverQueue notices_;
  std::vector<ChannelNotice> batch_;
  std::string target_;
  std::vector<Reflect::Bytes> writing_;  // handed to the socket
  std::vector<Reflect::Bytes> waiting_;  // sent while a write was under way
  std::vector<asio::const_buffer> buffers_;
  bool closed_ = false;
  bool writeFailed_ = false;
  bool paused_ = false;  // the queue is full: nothing is read until Resume
};

// Settings are read only here, while Session is built.
TcpConnection::TcpConnection(NetworkThread& thread, Settings settings)
    : thread_(thread), session_(std::make_shared<Session>(thread.Context(), settings)) {}

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Connect(const std::string& host, int port) {
  target_ = host + ":" + std::to_string(port);
  // Each posted call holds a share of session_, so Session outlives this object until the last of
  // them has run.
  thread_.Post([session = session_, host, port] { session->Connect(host, port); });
}

void TcpConnection::Send(Reflect::Bytes& bytes) {
  // Not connected yet, or closed or failed: the bytes are dropped, not kept for later.
  if (socket_ < 0) return bytes.clear();
  // With nothing left over the buffers are swapped, which hands the caller the room of an earlier
  // send. Otherwise the new bytes must queue behind the old ones to keep their order.
  if (unsentOffset_ == unsent_.size()) {
    unsent_.swap(bytes);
    unsentOffset_ = 0;
  } else {
    unsent_.insert(unsent_.end(), bytes.begin(), bytes.end());
  }
  bytes.clear();
  Write();
}

void TcpConnection::Pump() {
  if (socket_ >= 0 && unsentOffset_ < unsent_.size()) Write();
}

// Writes until all is sent or the socket takes no more. MSG_DONTWAIT keeps the main thread from
// blocking, and MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE that
// would end the process.
void TcpConnection::Write() {
  while (unsentOffset_ < unsent_.size()) {
    ssize_t n = ::send(socket_, unsent_.data() + unsentOffset_, unsent_.size() - unsentOffset_,
                       MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      unsentOffset_ += static_cast<std::size_t>(n);
      continue;
    }
    // Interrupted by a signal before anything was sent, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return DropSentPrefix();
    failures_.push_back(ChannelNotice::OfError(NetworkErrorCode::SendError,
                                               "Can not send to " + target_ + ": " + std::strerror(errno)));
    // Stops further sends from this side; the socket itself is still Session's to close.
    socket_ = -1;
    unsent_.clear();
    unsentOffset_ = 0;
    return;
  }
  unsent_.clear();
  unsentOffset_ = 0;
}

void TcpConnection::DropSentPrefix() {
  // A peer that never quite catches up must not make the sent bytes pile up in
  // front of the unsent ones; moving the rest down once it is the smaller half
  // costs each byte at most one move.
  if (unsentOffset_ < 64 * 1024 || 2 * unsentOffset_ < unsent_.size()) return;
  unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(unsentOffset_));
  unsentOffset_ = 0;
}

void TcpConnection::Close() {
  // From here on only the network thread touches the socket: what the socket
  // has not taken yet goes out from there, before it closes.
  if (socket_ >= 0 && unsentOffset_ < unsent_.size()) {
    Reflect::Bytes rest(unsent_.begin() + static_cast<std::ptrdiff_t>(unsentOffset_), unsent_.end());
    // Posted ahead of the Close below, and posted work runs in order, so Session takes these bytes
    // before it is closed.
    thread_.Post([session = session_, rest = std::move(rest)]() mutable { session->Send(std::move(rest)); });
  }
  socket_ = -1;
  unsent_.clear();
  unsentOffset_ = 0;
  // Only posted: when this returns, the network thread may still be decoding with the helper. A
  // second Close does nothing more in Session.
  thread_.Post([session = session_] { session->Close(); });
}

void TcpConnection::TakeNotices(std::vector<ChannelNotice>& out) {
  // TakeAll's result tells whether Session has to be woken; Resume must run on the network thread,
  // hence the post.
  if (session_->Notices().TakeAll(out)) thread_.Post([session = session_] { session->Resume(); });
  for (const ChannelNotice& notice : out)
    if (notice.kind == ChannelNotice::Kind::Connected) socket_ = notice.socket;
  if (failures_.empty()) return;
  // Write failures come last, after what the network thread had reported by now.
  out.insert(out.end(), std::make_move_iterator(failures_.begin()), std::make_move_iterator(failures_.end()));
  failures_.clear();
}

}  // namespace Framework
