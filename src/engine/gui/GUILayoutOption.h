#pragma once
// A fixed width or height asked of one control by GUILayout.
#include <cstdint>

#include "reflect/Convert.h"

namespace Engine {

struct GUILayoutOption {
  enum class Kind : std::int32_t { Width, Height };

  Kind kind = Kind::Width;
  float value = 0;

  static void Bind(Reflect::ClassBuilder<GUILayoutOption>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::GUILayoutOption);
