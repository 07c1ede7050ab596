#pragma once
// How a texture is sampled: filtering and what lies beyond its edges.
#include <cstdint>

namespace Engine::Render {

struct Sampling {
  enum class Filter : std::int32_t { Nearest, Linear, Trilinear };
  enum class Wrap : std::int32_t { Repeat, Clamp, Mirror };

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;
};

}  // namespace Engine::Render
