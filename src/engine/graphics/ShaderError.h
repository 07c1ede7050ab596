#pragma once
// A shader whose pass does not compile or link; the message names the shader,
// the pass and the line of the GLSL log.
#include "engine/scene/AssetFormatError.h"

namespace Engine {

class ShaderError : public AssetFormatError {
 public:
  using AssetFormatError::AssetFormatError;
};

}  // namespace Engine
