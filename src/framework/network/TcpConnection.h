#pragma once
// One TCP connection of a channel, as the main thread drives it. Its socket
// lives on the network thread, which connects, reads and decodes; what happens
// there comes back as notices through the connection's hand-over queue. Once
// connected, the main thread writes to the socket itself, without waiting:
// what the socket does not take yet is kept and offered again by Pump, so
// sending costs the network thread nothing.
#include <memory>
#include <cstddef>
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
  // Only once connected. Takes the bytes and leaves `bytes` empty, holding
  // room from an earlier send, so that a frame's flush allocates nothing.
  void Send(Reflect::Bytes& bytes);
  // Offers the socket what it did not take before.
  void Pump();
  // Bytes sent before still go out; nothing is read or decoded any more.
  void Close();
  // Appends what happened since the last call to `out`.
  void TakeNotices(std::vector<ChannelNotice>& out);

 private:
  class Session;

  void Write();
  void DropSentPrefix();

  NetworkThread& thread_;
  std::shared_ptr<Session> session_;
  std::string target_;
  int socket_ = -1;  // learnt from the Connected notice; -1 once closed or failed
  Reflect::Bytes unsent_;
  std::size_t unsentOffset_ = 0;
  std::vector<ChannelNotice> failures_;  // of writing, delivered with the next notices
};

}  // namespace Framework
