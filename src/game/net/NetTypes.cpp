/*
 * Registers the network classes by name for scripts and ties the Network slot of ClientApp to the
 * framework's network component.
 */
#include "game/net/NetTypes.h"

#include "framework/network/NetworkComponent.h"
#include "game/core/ClientApp.h"
#include "game/net/BytesPacket.h"
#include "game/net/JsonPacket.h"
#include "game/net/JsonPacketHandler.h"
#include "game/net/NetworkChannelExtension.h"
#include "game/net/NetworkChannelHelper.h"
#include "game/net/PacketHeader.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterNetTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  // Each string is the name a type is registered under, separate from its C++ name, so renaming a
  // class leaves the registered name unchanged until it is edited here.
  Registry::Register<PacketHeader>(ns, "PacketHeader");
  Registry::Register<JsonPacket>(ns, "JsonPacket");
  Registry::Register<BytesPacket>(ns, "BytesPacket");
  Registry::Register<JsonPacketHandler>(ns, "JsonPacketHandler");
  Registry::Register<NetworkChannelHelper>(ns, "NetworkChannelHelper");
  Registry::Register<NetworkChannelExtension>(ns, "NetworkChannelExtension");
  // Passes the component's type, not an instance.
  ClientApp::RegisterSlot(ClientApp::Slot::Network, Framework::NetworkComponent::StaticType());
}

}  // namespace Game::Runtime
