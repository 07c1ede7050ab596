#pragma once

namespace Game::Runtime {

// The version check and its records.
void RegisterUpdateTypes();

}  // namespace Game::Runtime
