#pragma once

namespace Game::Runtime {

// Registers the program's types and those of every layer below it.
void RegisterTypes();

}  // namespace Game::Runtime
