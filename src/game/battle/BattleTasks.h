#pragma once

namespace Game::Runtime {

// The round, selection, condition and perception tasks (by class name, for
// behavior assets), the scene components used with them, and the behavior
// pool handed to the entity logic.
void RegisterBattleTasks();

}  // namespace Game::Runtime
