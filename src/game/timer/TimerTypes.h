#pragma once
// The timer subsystem's list of registered types: the timer component (the wheel
// itself is not visible to scripts), which also takes its application-root
// slot. Calling it again does nothing.
namespace Game::Runtime {

void RegisterTimerTypes();

}  // namespace Game::Runtime
