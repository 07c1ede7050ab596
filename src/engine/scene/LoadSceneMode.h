/*
 * Chooses whether a loaded scene replaces the others or joins them.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class LoadSceneMode : std::int32_t { Single = 0, Additive = 1 };

}  // namespace Engine
