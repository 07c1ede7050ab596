/*
 * Joins a network channel to the event component, the scripts and the message frame. Initialize
 * registers the packet handler, subscribes to the network events and starts the key step; Shutdown
 * ends the step and the subscriptions. A received header goes through DeserializePacketHeader and
 * its body through DeserializePacket, which yields the JsonPacket for the registered handler,
 * while Serialize copies outgoing frames. Once decoding has begun, the networkThread members
 * belong to the network thread, and the main thread changes the key there only by posting a task.
 */
#include "game/net/NetworkChannelHelper.h"

#include <stdexcept>

#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkCustomErrorEventArgs.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "game/core/ClientApp.h"
#include "game/net/BytesPacket.h"
#include "game/net/JsonPacket.h"
#include "game/net/JsonPacketHandler.h"
#include "game/net/MessageFrame.h"
#include "game/net/PacketHeader.h"
#include "game/script/CryptUtility.h"
#include "game/script/LuaComponent.h"

namespace Game::Runtime {

// Pairs an event with its handler, so that Initialize and Shutdown walk the same table. It holds
// the function that returns the id, which is called at each use.
struct NetworkChannelHelper::Subscription {
  int (*eventId)();
  void (NetworkChannelHelper::*handler)(Reflect::Object*, Framework::GameEventArgs&);
};

const std::array<NetworkChannelHelper::Subscription, 5>& NetworkChannelHelper::Subscriptions() {
  static const std::array<Subscription, 5> subscriptions = {{
      {&Framework::NetworkConnectedEventArgs::EventId, &NetworkChannelHelper::OnNetworkConnected},
      {&Framework::NetworkClosedEventArgs::EventId, &NetworkChannelHelper::OnNetworkClosed},
      {&Framework::NetworkMissHeartBeatEventArgs::EventId, &NetworkChannelHelper::OnNetworkMissHeartBeat},
      {&Framework::NetworkErrorEventArgs::EventId, &NetworkChannelHelper::OnNetworkError},
      {&Framework::NetworkCustomErrorEventArgs::EventId, &NetworkChannelHelper::OnNetworkCustomError},
  }};
  return subscriptions;
}

// The second key is copied from the first, which relies on mainThreadKey_ being declared before
// networkThreadKey_.
NetworkChannelHelper::NetworkChannelHelper()
    : mainThreadKey_(CryptUtility::NetMsgPassWord()), networkThreadKey_(mainThreadKey_) {}

NetworkChannelHelper::~NetworkChannelHelper() = default;

int NetworkChannelHelper::PacketHeaderLength() const { return MessageFrame::kHeaderLength; }

void NetworkChannelHelper::Initialize(Framework::NetworkChannel* channel) {
  // This check and the one for the event component come before any change, so a throw leaves the
  // helper as it was.
  if (Framework::NetworkChannel* served = m_NetworkChannel.Get())
    throw Framework::GameFrameworkException("NetworkChannelHelper already serves network channel '" + served->Name() +
                                            "'.");
  Framework::EventComponent* events = ClientApp::Event();
  if (events == nullptr)
    throw Framework::GameFrameworkException("NetworkChannelHelper needs the event component (ClientApp.Event).");
  m_NetworkChannel = channel;
  channel->RegisterHandler(std::make_unique<JsonPacketHandler>());
  // Remembered so that Shutdown unsubscribes from the same component that was subscribed to here.
  m_EventComponent = events;
  for (const Subscription& s : Subscriptions())
    events->Subscribe(s.eventId(), Framework::EventHandler::Of(this, s.handler));
  // No decoding has started yet, so the decoders' copy can be set here.
  mainThreadKey_ = networkThreadKey_ = CryptUtility::NetMsgPassWord();
  // The step captures this helper, and keyStep_ holds it until Shutdown resets it.
  keyStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::NetworkKeySnapshot,
                                         "Game.Runtime.NetworkChannelHelper", [this] { RefreshKey(); });
}

void NetworkChannelHelper::Shutdown() {
  // Ends the key refresh before the channel handle it uses is cleared.
  keyStep_.Reset();
  if (Framework::EventComponent* events = m_EventComponent.Get())
    for (const Subscription& s : Subscriptions()) {
      // An equal handler, made from the same object and method, is what finds the subscription;
      // the Check skips any that is already gone.
      Framework::EventHandler handler = Framework::EventHandler::Of(this, s.handler);
      if (events->Check(s.eventId(), handler)) events->Unsubscribe(s.eventId(), handler);
    }
  m_EventComponent = nullptr;
  m_NetworkChannel = nullptr;
}

// Returns true even when there is no script environment or no SendHeartBeat function, so the
// result does not tell whether a heartbeat was sent.
bool NetworkChannelHelper::SendHeartBeat() {
  auto* lua = ClientApp::Lua();
  if (lua == nullptr || lua->Env() == nullptr) return true;
  if (Lua::LuaFunction sendHeartBeat = lua->Env()->GetGlobalFunction("SendHeartBeat")) sendHeartBeat.Call();
  return true;
}

bool NetworkChannelHelper::Serialize(Framework::Packet& packet, Reflect::Bytes& destination) {
  auto* bytesPacket = dynamic_cast<BytesPacket*>(&packet);
  if (bytesPacket == nullptr)
    throw std::invalid_argument("NetworkChannelHelper sends only BytesPacket, not packet id " +
                                std::to_string(packet.Id()));
  // Appends, leaving whatever the destination already holds in place.
  destination.insert(destination.end(), bytesPacket->bytes.begin(), bytesPacket->bytes.end());
  return true;
}

Reflect::Ref<Framework::PacketHeader> NetworkChannelHelper::DeserializePacketHeader(
    std::span<const std::uint8_t> source, std::any& customErrorData) {
  customErrorData.reset();
  // Read before a header is acquired, so a length that throws takes nothing from the pool.
  std::int32_t length = MessageFrame::ReadLength(source);
  Reflect::Ref<PacketHeader> header = Framework::ReferencePool::Acquire<PacketHeader>();
  header->SetPacketLength(length);
  return header;
}

Reflect::Ref<Framework::Packet> NetworkChannelHelper::DeserializePacket(const Framework::PacketHeader&,
                                                                        std::span<const std::uint8_t> source,
                                                                        std::any& customErrorData) {
  customErrorData.reset();
  // Decoded before a packet is acquired, so a body that throws takes nothing from the pool. What a
  // failed decode leaves in the text is overwritten by the next one.
  MessageFrame::DecodeBody(source, networkThreadKey_, networkThreadText_);
  Reflect::Ref<JsonPacket> packet = Framework::ReferencePool::Acquire<JsonPacket>();
  // The pooled packet's room becomes the next body's.
  packet->JsonData.swap(networkThreadText_);
  return packet;
}

// Runs on the main thread once a frame and usually ends at the comparison. A changed key is posted
// rather than assigned, because the decoders may be reading theirs; bodies decoded before the task
// runs still use the old key.
void NetworkChannelHelper::RefreshKey() {
  // A reference here, but the posted lambda captures its own copy of the string, so the network
  // thread does not read the shared one.
  const std::string& key = CryptUtility::NetMsgPassWord();
  if (key == mainThreadKey_) return;
  mainThreadKey_ = key;
  // The channel keeps this helper alive until the network thread has run all
  // it was given, this included.
  if (Framework::NetworkChannel* channel = m_NetworkChannel.Get())
    channel->PostToNetworkThread([this, key] { networkThreadKey_ = key; });
}

// Does nothing once the channel handle is empty, as it is after Shutdown.
void NetworkChannelHelper::CloseChannel() {
  if (Framework::NetworkChannel* channel = m_NetworkChannel.Get()) channel->Close();
}

// Subscribed to like the others, but a new connection needs no action here.
void NetworkChannelHelper::OnNetworkConnected(Reflect::Object*, Framework::GameEventArgs&) {}

void NetworkChannelHelper::OnNetworkClosed(Reflect::Object*, Framework::GameEventArgs&) {}

// Events about other channels are ignored. A MissCount of 1 leaves the channel open, and 2 closes
// it.
void NetworkChannelHelper::OnNetworkMissHeartBeat(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& missed = static_cast<Framework::NetworkMissHeartBeatEventArgs&>(e);
  // A single missed heartbeat is tolerated.
  if (missed.NetworkChannel == m_NetworkChannel && missed.MissCount >= 2) CloseChannel();
}

// The kind of error is not examined: any error on this helper's own channel closes it.
void NetworkChannelHelper::OnNetworkError(Reflect::Object*, Framework::GameEventArgs& e) {
  if (static_cast<Framework::NetworkErrorEventArgs&>(e).NetworkChannel == m_NetworkChannel) CloseChannel();
}

// Unlike OnNetworkError, a custom error leaves the channel open.
void NetworkChannelHelper::OnNetworkCustomError(Reflect::Object*, Framework::GameEventArgs&) {}

void NetworkChannelHelper::Bind(Reflect::ClassBuilder<NetworkChannelHelper>& b) {
  // Read-only, because Initialize and Shutdown alone should set the channel the event handlers
  // compare against.
  b.Constructor<>().ReadOnlyField("m_NetworkChannel", &NetworkChannelHelper::m_NetworkChannel);
}

}  // namespace Game::Runtime
