#pragma once
// An active uniform of a linked program.
#include <cstdint>
#include <string>

namespace Engine::Render {

struct Uniform {
  enum class Kind : std::int32_t { Float, Int, Vec2, Vec3, Vec4, Mat4, Sampler2D, Other };

  std::string name;
  int location = -1;
  Kind kind = Kind::Other;
};

}  // namespace Engine::Render
