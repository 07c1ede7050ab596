#pragma once
// The timer subsystem's list of registered types: the timer component (the wheel
// itself is not visible to scripts). Registers the framework's types first: the
// component derives from them. Calling it again does nothing.
namespace Game::Runtime {

void RegisterTimerTypes();

}  // namespace Game::Runtime
