#pragma once

namespace Game::Runtime {

// Registers the start-up procedures from launch to preloading.
void RegisterLaunchTypes();

}  // namespace Game::Runtime
