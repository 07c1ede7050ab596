/*
 * Exposes a handler's packet id to reflection as a read-only property.
 */
#include "framework/network/IPacketHandler.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void IPacketHandler::Bind(Reflect::ClassBuilder<IPacketHandler>& b) { b.Property("Id", &IPacketHandler::Id); }

}  // namespace Framework
