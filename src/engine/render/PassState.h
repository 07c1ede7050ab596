/*
 * Holds the blend, cull, depth and stencil choices that RenderDevice::UseProgram turns into GL
 * calls; left at its defaults, a pass draws opaque, hides back faces, and tests and writes depth.
 */
#pragma once
// The fixed-function state one shader pass draws with.
#include <cstdint>

namespace Engine::Render {

struct PassState {
  enum class Factor : std::int32_t { Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha };
  enum class Cull : std::int32_t { Off, Back, Front };
  // compareOf adds the number to GL_NEVER, so the order must stay that of GL's constants: LEqual
  // is 3 and gives GL_LEQUAL.
  enum class Compare : std::int32_t { Never, Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
  enum class StencilOp : std::int32_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, IncrWrap, DecrWrap };

  bool blend = false;
  Factor srcFactor = Factor::One;
  Factor dstFactor = Factor::Zero;
  Cull cull = Cull::Back;
  Compare depthTest = Compare::LEqual;
  bool depthWrite = true;
  bool stencil = false;
  int stencilRef = 0;
  std::uint8_t stencilReadMask = 255;
  std::uint8_t stencilWriteMask = 255;
  Compare stencilCompare = Compare::Always;
  StencilOp stencilPass = StencilOp::Keep;
  StencilOp stencilFail = StencilOp::Keep;
  StencilOp stencilDepthFail = StencilOp::Keep;
};

}  // namespace Engine::Render
