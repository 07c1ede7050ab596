#pragma once
// One property value of a material or a shader's default: numbers (a float,
// a colour or vector in the first four, a matrix in all sixteen), an integer,
// or a texture.
#include <array>
#include <cstdint>
#include <string>

#include "reflect/Handle.h"

namespace Engine {

class Texture;

struct MaterialValue {
  enum class Kind : std::int32_t { Float, Int, Color, Vector, Matrix, Texture };

  Kind kind = Kind::Float;
  std::array<float, 16> numbers{};
  int integer = 0;
  Reflect::Handle<Texture> texture;
  // A texture property with no texture set samples the built-in texture of
  // this name: "white", "black" or "gray".
  std::string defaultTexture = "white";
};

}  // namespace Engine
