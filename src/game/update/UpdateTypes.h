#pragma once

namespace Game::Runtime {

// The update subsystem's registered types: the version check and its records, the built-in texts and the
// loading screen's logic. Calling it again does nothing.
void RegisterUpdateTypes();

}  // namespace Game::Runtime
