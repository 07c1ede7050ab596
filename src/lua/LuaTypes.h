#pragma once

namespace Lua {

// Registers what this layer adds to the class registry (Engine.Coroutine.Start
// for script routines), after Engine::RegisterTypes; calling it again does
// nothing.
void RegisterTypes();

}  // namespace Lua
