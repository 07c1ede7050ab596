#pragma once
// The network-message subsystem's list of script-visible types.

namespace Game::Runtime {

void RegisterNetTypes();

}  // namespace Game::Runtime
