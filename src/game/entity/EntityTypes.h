#pragma once
// The entities and script objects subsystem's list of script-visible types.

namespace Game::Runtime {

void RegisterEntityTypes();

}  // namespace Game::Runtime
