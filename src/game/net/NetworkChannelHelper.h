#pragma once
// The program's side of the game-server channel: the message frame, the
// heartbeat through the script function "SendHeartBeat", and the closing
// rules: two missed heartbeats in a row, or any network error, close the
// channel. Scripts construct it and hand it to CreateNetworkChannel.
//
// The decoders run on the network thread and read the message key from their
// own copy; a frame step on the main thread, just before the network
// dispatch, hands them the new key whenever CryptUtility.NetMsgPassWord has
// changed.
#include <array>
#include <string>

#include "engine/frame/FrameStep.h"
#include "framework/event/EventComponent.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/NetworkChannel.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class NetworkChannelHelper : public Framework::INetworkChannelHelper {
  REFLECT_CLASS(NetworkChannelHelper, Framework::INetworkChannelHelper)

 public:
  NetworkChannelHelper();
  ~NetworkChannelHelper() override;

  int PacketHeaderLength() const override;
  // Needs ClientApp.Event; a helper serves one channel only.
  void Initialize(Framework::NetworkChannel* channel) override;
  void Shutdown() override;
  bool SendHeartBeat() override;
  // Only BytesPackets: their bytes as they stand.
  bool Serialize(Framework::Packet& packet, Reflect::Bytes& destination) override;
  Reflect::Ref<Framework::PacketHeader> DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                                std::any& customErrorData) override;
  Reflect::Ref<Framework::Packet> DeserializePacket(const Framework::PacketHeader& header,
                                                    std::span<const std::uint8_t> source,
                                                    std::any& customErrorData) override;

  Reflect::Handle<Framework::NetworkChannel> m_NetworkChannel;

  static void Bind(Reflect::ClassBuilder<NetworkChannelHelper>& b);

 private:
  void OnNetworkConnected(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnNetworkClosed(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnNetworkMissHeartBeat(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnNetworkError(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnNetworkCustomError(Reflect::Object* sender, Framework::GameEventArgs& e);
  struct Subscription;
  // The five event subscriptions, in the order they are made and undone.
  static const std::array<Subscription, 5>& Subscriptions();
  void RefreshKey();
  void CloseChannel();

  Reflect::Handle<Framework::EventComponent> m_EventComponent;
  std::string mainThreadKey_;
  std::string networkThreadKey_;   // the decoders' copy
  std::string networkThreadText_;  // the decoders' room for the next body
  Engine::FrameStep keyStep_;
};

}  // namespace Game::Runtime
