/*
 * Runs one accepting thread and one thread per connection, which reads a request, calls the
 * handler and sends the reply in pieces. Waits on sockets also watch the read end of a pipe, so a
 * single byte written by the destructor ends them whatever they wait for. The handler runs on the
 * connection threads, so parallel requests can enter it at the same time.
 */
#include "support/LocalHttpServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace TestSupport {

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  if (::pipe(wake_) != 0) throw std::runtime_error("pipe failed");
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in the address is still 0, so the system picks a free one and getsockname reads it
  // back.
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listen_, 64) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses the listening socket and the pipe at once.
  acceptor_ = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
  // No thread reads this byte, so the pipe stays readable and ends later waits as well as the
  // present ones.
  char stop = 1;
  (void)!::write(wake_[1], &stop, 1);
  // Once the acceptor has ended no connection can be added, so the swap below takes the complete
  // list.
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  ::close(listen_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

bool LocalHttpServer::WaitFor(int fd, short events, int timeoutMs) const {
  pollfd fds[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
  // A stop wins even when `fd` is ready too. A hang-up or error on `fd` also counts as ready, and
  // the call that follows reports it.
  return ::poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN) == 0 && fds[0].revents != 0;
}

bool LocalHttpServer::Pause(int ms) const {
  pollfd fd{wake_[0], POLLIN, 0};
  return ::poll(&fd, 1, ms) == 0;
}

void LocalHttpServer::Accept() {
  while (WaitFor(listen_, POLLIN)) {
    int client = ::accept(listen_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] {
      Serve(client);
      ::close(client);
    });
  }
}

void LocalHttpServer::Serve(int client) {
  std::optional<HttpRequest> request = Read(client);
  if (!request) return;
  HttpReply reply = handler_(*request);
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                     " Test\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  if (!Send(client, head + "\r\n")) return;
  // With a body of 10 bytes, `chunk` 4 and `stallAfter` 6, pieces of 4 and 2 bytes go out with one
  // pause between them. The header still announces 10, so the client keeps waiting for the rest.
  std::size_t limit = std::min(reply.body.size(), reply.stallAfter.value_or(reply.body.size()));
  std::size_t piece = reply.chunk == 0 ? reply.body.size() : reply.chunk;
  for (std::size_t sent = 0; sent < limit;) {
    std::size_t n = std::min(piece, limit - sent);
    if (!Send(client, reply.body.substr(sent, n))) return;
    sent += n;
    bodySent_ += n;
    if (sent < limit && !Pause(static_cast<int>(reply.pause.count()))) return;
  }
  // Holds the connection open until the server stops; returning would close it and end the stall.
  if (reply.stallAfter) Pause(-1);
}

std::optional<HttpRequest> LocalHttpServer::Read(int client) const {
  std::string data;
  std::size_t end;
  while ((end = data.find("\r\n\r\n")) == std::string::npos)
    if (!Receive(client, data)) return std::nullopt;
  HttpRequest request;
  std::size_t lineEnd = data.find("\r\n");
  std::string line = data.substr(0, lineEnd);
  std::size_t space = line.find(' ');
  request.method = line.substr(0, space);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which leaves the two characters "/a".
  request.path = line.substr(space + 1, line.rfind(' ') - space - 1);
  for (std::size_t at = lineEnd + 2; at < end;) {
    std::size_t next = data.find("\r\n", at);
    std::string header = data.substr(at, next - at);
    std::size_t colon = header.find(':');
    std::string name = header.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t value = header.find_first_not_of(' ', colon + 1);
    request.headers[name] = value == std::string::npos ? "" : header.substr(value);
    at = next + 2;
  }
  // Receiving works in blocks, so the start of the body may have arrived along with the headers.
  request.body = data.substr(end + 4);
  auto length = request.headers.find("content-length");
  std::size_t expected = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (request.body.size() < expected)
    if (!Receive(client, request.body)) return std::nullopt;
  return request;
}

bool LocalHttpServer::Receive(int client, std::string& into) const {
  if (!WaitFor(client, POLLIN)) return false;
  char buffer[4096];
  ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool LocalHttpServer::Send(int client, const std::string& bytes) const {
  for (std::size_t sent = 0; sent < bytes.size();) {
    if (!WaitFor(client, POLLOUT)) return false;
    ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace TestSupport
