#pragma once
// How a form's script is run: a plain script file in an environment of its
// own, or a class object made by the Lua runtime component.
#include <cstdint>

namespace Game::Runtime {

enum class LuaType : std::int32_t { Scripts = 0, ClassObj = 1 };

}  // namespace Game::Runtime
