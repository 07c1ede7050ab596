#pragma once

namespace Lua {

// Registers how script functions become the routines Engine.Coroutine.Start
// runs, after Engine::RegisterTypes; calling it again does nothing.
void RegisterTypes();

}  // namespace Lua
