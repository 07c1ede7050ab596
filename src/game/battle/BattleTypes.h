#pragma once

namespace Game::Runtime {

// The battle records, shared-variable types (also as types behavior assets
// may name), the behavior-asset component and its ClientApp slot, the
// behavior extension and the load events.
void RegisterBattleTypes();

}  // namespace Game::Runtime
