#pragma once
// One TCP connection of a channel, as the main thread drives it. Its socket
// lives on the network thread; every call here only posts work there, and what
// happens there comes back as notices through the connection's hand-over
// queue.
#include <memory>
#include <string>
#include <vector>

#include "framework/network/ChannelNotice.h"
#include "framework/network/INetworkChannelHelper.h"
#include "reflect/Bytes.h"

namespace Framework {

class NetworkThread;

class TcpConnection {
 public:
  struct Settings {
    INetworkChannelHelper* helper = nullptr;
    int headerLength = 0;
    int maxPacketLength = 0;
  };

  TcpConnection(NetworkThread& thread, Settings settings);
  // Closes.
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  void Connect(const std::string& host, int port);
  void Send(Reflect::Bytes bytes);
  // Bytes sent before still go out; nothing is read or decoded any more.
  void Close();
  void TakeNotices(std::vector<ChannelNotice>& out);

 private:
  class Session;

  NetworkThread& thread_;
  std::shared_ptr<Session> session_;
};

}  // namespace Framework
