#pragma once

namespace Framework {

// Registers every framework type with the class registry (namespace
// "Framework"), after the engine's. Calling it again does nothing.
void RegisterTypes();

}  // namespace Framework
