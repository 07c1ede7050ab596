#pragma once

namespace Lua {

// Registers the engine's types and how script functions become the routines
// Engine.Coroutine.Start runs; calling it again does nothing.
void RegisterTypes();

}  // namespace Lua
