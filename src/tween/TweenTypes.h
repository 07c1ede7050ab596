#pragma once

namespace Tween {

// Registers every tween type with the class registry (namespace "Tween"),
// after Engine::RegisterTypes. Calling it again does nothing.
void RegisterTypes();

}  // namespace Tween
