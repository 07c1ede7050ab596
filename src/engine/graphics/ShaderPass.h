#pragma once
// One pass of a shader: its GLSL ES 3.00 sources and the state it draws with.
#include <string>

#include "engine/render/PassState.h"

namespace Engine {

struct ShaderPass {
  std::string name;
  std::string vertex;
  std::string fragment;
  Render::PassState state;
};

}  // namespace Engine
