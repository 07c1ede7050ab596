#pragma once

namespace Game::Runtime {

// The skill result kinds, the named-variable list, and the skill and effect
// tasks as classes behavior assets may name.
void RegisterSkillTypes();

}  // namespace Game::Runtime
