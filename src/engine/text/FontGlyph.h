#pragma once
// One character of a font at one size, as the text mesh draws it.
#include "engine/math/Rect.h"

namespace Engine {

struct FontGlyph {
  // The font page holding its texels; -1 when there is nothing to draw (a space).
  int page = -1;
  // Where it is in the page, from 0 to 1, bottom-left origin.
  Rect uv;
  // Its quad in pixels relative to the pen on the baseline, y up.
  Rect box;
  // How far the pen moves after it.
  float advance = 0;
};

}  // namespace Engine
