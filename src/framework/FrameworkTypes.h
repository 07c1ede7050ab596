#pragma once

namespace Framework {

// Registers every framework type with the class registry (namespace
// "Framework"), after Engine::RegisterTypes. Calling it again does nothing.
void RegisterTypes();

}  // namespace Framework
