#pragma once
// A property a shader declares, with the value a new material starts from.
#include <string>

#include "engine/graphics/MaterialValue.h"

namespace Engine {

struct ShaderProperty {
  std::string name;
  int id = 0;  // Shader::PropertyToID(name)
  MaterialValue value;
};

}  // namespace Engine
