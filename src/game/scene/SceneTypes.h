#pragma once

namespace Game::Runtime {

// Registers the scene subsystem's types with the class registry.
void RegisterSceneTypes();

}  // namespace Game::Runtime
