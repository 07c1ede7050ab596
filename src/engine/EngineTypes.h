#pragma once

namespace Engine {

// Registers every engine type with the class registry (namespace "Engine"),
// after Reflect::RegisterTypes; calling it again does nothing. Start-up calls
// it once: nothing in the engine registers on first use.
void RegisterTypes();

}  // namespace Engine
