#pragma once
// The scripting runtime's list of script-visible types.

namespace Game::Runtime {

void RegisterScriptTypes();

}  // namespace Game::Runtime
