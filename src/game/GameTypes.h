#pragma once

namespace Game::Runtime {

// Registers the program's types, subsystem by subsystem (the application core
// first: the others derive from it), after Framework::RegisterTypes; each
// subsystem also fills its application-root slots. Calling it again does
// nothing.
void RegisterTypes();

}  // namespace Game::Runtime
