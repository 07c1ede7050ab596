#pragma once
// The update subsystem's list of registered types: the built-in texts and the
// loading screen's logic. Calling it again does nothing.
namespace Game::Runtime {

void RegisterUpdateTypes();

}  // namespace Game::Runtime
