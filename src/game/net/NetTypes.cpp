#include "game/net/NetTypes.h"

#include "framework/FrameworkTypes.h"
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
  Framework::RegisterTypes();
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<PacketHeader>(ns, "PacketHeader");
  Registry::Register<JsonPacket>(ns, "JsonPacket");
  Registry::Register<BytesPacket>(ns, "BytesPacket");
  Registry::Register<JsonPacketHandler>(ns, "JsonPacketHandler");
  Registry::Register<NetworkChannelHelper>(ns, "NetworkChannelHelper");
  Registry::Register<NetworkChannelExtension>(ns, "NetworkChannelExtension");
}

}  // namespace Game::Runtime
