/*
 * Passes received packets from the network channel to the script environment.
 */
#include "game/net/JsonPacketHandler.h"

#include <string_view>

#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "lua/Function.h"

namespace Game::Runtime {

void JsonPacketHandler::Handle(Reflect::Object*, Framework::Packet& packet) {
  auto* json = dynamic_cast<JsonPacket*>(&packet);
  auto* lua = ClientApp::Lua();
  // A packet of another type, or a missing environment, ends here without an error.
  if (json == nullptr || lua == nullptr || lua->Env() == nullptr) return;
  // Looked up for each message, so a redefined NetMsg takes effect at once.
  Lua::Function<void(std::string_view)> netMsg(lua->Env()->GetGlobalFunction("NetMsg"));
  if (netMsg) netMsg(json->JsonData);
}

void JsonPacketHandler::Bind(Reflect::ClassBuilder<JsonPacketHandler>&) {}

}  // namespace Game::Runtime
