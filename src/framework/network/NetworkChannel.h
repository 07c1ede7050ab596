#pragma once
// A named TCP channel to a server, owned by the network component; everyone
// else holds a handle. Main thread only: the socket is read and written on the
// network thread, and what arrives there reaches this object through the
// connection's hand-over queue, handled in the component's frame step.
//
// Each frame step, in this order: the notices queued since the last step
// (connected, packets to their handlers by id, closed by the server, errors;
// kMaxPacketsPerFrame packets at most, the notices after them wait),
// the heartbeat, then the bytes sent since the last step go out. Events go to
// the event component. The heartbeat runs on the frame's unscaled time: each
// time HeartBeatInterval elapses on a connected channel the helper sends a
// heartbeat; when it elapses with nothing received since the previous one,
// MissHeartBeatCount grows by one and the missed-heartbeat event carries it;
// any received packet sets it back to 0.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/network/ChannelNotice.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/IPacketHandler.h"
#include "framework/network/Packet.h"
#include "reflect/Bytes.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"
#include "reflect/Ref.h"

namespace Framework {

class NetworkThread;
class TcpConnection;

class NetworkChannel : public Reflect::Object {
  REFLECT_CLASS(NetworkChannel, Reflect::Object)

 public:
  static constexpr int kDefaultMaxPacketLength = 16 * 1024 * 1024;
  // Packets handled in one frame step, the rest in the next ones, in order:
  // at about a microsecond each, a frame of them stays a small part of a
  // 60 fps frame, and a flood of small frames cannot stall the main thread.
  static constexpr std::size_t kMaxPacketsPerFrame = 2048;

  // `eventSender` is the sender of the channel's events. The helper's
  // Initialize is the creator's to call.
  NetworkChannel(std::string name, Reflect::Ref<INetworkChannelHelper> helper, NetworkThread& thread,
                 Reflect::Object* eventSender);
  // Shuts the connection down and waits until the network thread has let go
  // of the helper; then the helper's Shutdown. No event is raised.
  ~NetworkChannel() override;

  const std::string& Name() const { return name_; }
  bool Connected() const { return state_ == State::Connected; }
  float HeartBeatInterval() const { return heartBeatInterval_; }
  // Seconds; 0 turns the heartbeat off. Negative values are refused.
  void SetHeartBeatInterval(float seconds);
  int MissHeartBeatCount() const { return missHeartBeatCount_; }
  // The longest body a received frame may announce; checked before any room
  // is made for it. Takes effect at the next Connect.
  int MaxPacketLength() const { return maxPacketLength_; }
  void SetMaxPacketLength(int bytes);

  // Starts connecting; the connected or error event tells how it went. A
  // channel that is connected or connecting refuses.
  void Connect(const std::string& host, int port);
  // Serializes the packet into the send stream at once; the stream goes out
  // once it holds 256 KB, and at the end of the frame step. The packet stays its
  // maker's: only received packets come from, and go back to, the reference
  // pool. On a channel that is not connected it raises an error event and
  // sends nothing.
  void Send(Reflect::Ref<Packet> packet);
  // Bytes already sent still go out; nothing received afterwards is handled.
  // Raises the closed event when the channel was connected or connecting.
  void Close();

  // One handler per packet id; a second one for the same id is refused.
  void RegisterHandler(std::unique_ptr<IPacketHandler> handler);
  // Runs `work` on the network thread, in order with the decoding of what
  // arrives after it: how a helper hands its decoders new settings.
  void PostToNetworkThread(std::function<void()> work);

  // The network component's frame step.
  void Update(double realElapseSeconds);

  static void Bind(Reflect::ClassBuilder<NetworkChannel>& b);

 private:
  enum class State { Closed, Connecting, Connected };
  // Set while Update runs, so that a handler or script that destroys the
  // channel stops the step instead of letting it run on freed memory.
  struct UpdateGuard;

  void HandleNotices(UpdateGuard& guard);
  void Dispatch(Packet& packet);
  void UpdateHeartBeat(UpdateGuard& guard, double realElapseSeconds);
  void Flush();
  void ResetHeartBeat();
  template <class E, class... A>
  void Raise(A&&... args);
  void RaiseError(NetworkErrorCode code, std::string message);

  std::string name_;
  Reflect::Ref<INetworkChannelHelper> helper_;
  int headerLength_;
  NetworkThread& thread_;
  Reflect::Handle<Reflect::Object> eventSender_;
  std::unique_ptr<TcpConnection> connection_;
  State state_ = State::Closed;
  std::unordered_map<int, std::shared_ptr<IPacketHandler>> handlers_;
  std::vector<ChannelNotice> notices_;
  std::size_t noticesHandled_ = 0;  // the first notices_ a bounded step has handled
  Reflect::Bytes sendStream_;
  float heartBeatInterval_ = 30;
  double heartBeatElapse_ = 0;
  bool heartBeatSent_ = false;
  bool receivedSinceHeartBeat_ = false;
  int missHeartBeatCount_ = 0;
  int maxPacketLength_ = kDefaultMaxPacketLength;
  UpdateGuard* guard_ = nullptr;
};

}  // namespace Framework
