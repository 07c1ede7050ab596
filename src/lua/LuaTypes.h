#pragma once

namespace Lua {

// Registers what this layer adds to the class registry (Engine.Coroutine.Start
// for script routines), after the engine's own types; calling it again does
// nothing.
void RegisterTypes();

}  // namespace Lua
