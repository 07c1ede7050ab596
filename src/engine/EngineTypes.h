#pragma once

namespace Engine {

// Registers every engine type with the class registry (namespace "Engine");
// calling it again does nothing.
void RegisterTypes();

}  // namespace Engine
