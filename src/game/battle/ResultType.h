#pragma once
// The kind of a skill result record.
#include <cstdint>

namespace Game::Runtime {

enum class ResultType : std::int32_t { Damage = 0, Anger = 1, State = 2, BuffAddOrRemove = 3, BuffResult = 4 };

}  // namespace Game::Runtime
