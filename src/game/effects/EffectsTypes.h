#pragma once
// The effects subsystem's list of script-visible types.

namespace Game::Runtime {

void RegisterEffectsTypes();

}  // namespace Game::Runtime
