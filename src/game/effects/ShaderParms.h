#pragma once
// The shader property names the program's effects write, as engine property
// ids. The ids are taken when the table is first used, so a lookup in a frame
// costs nothing.
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class ShaderParms {
 public:
  static const ShaderParms& Get();

  int BLOOM_OFFSETS;
  int BLOOM_TEX;
  int MOVIE_BORDER_MIN;
  int MOVIE_BORDER_MAX;
  int MOVIE_BORDER_CENTER;
  int BLOOM_STRENGTH;
  int TOON_MAPPING_INTENSITY;
  int TOON_MAPPING_AVGINTENSITY;
  int DARK_POWER;
  int DARK_BLEND_TEX;
  int BLOOM_MIX;
  int OUT_LINE_COLOR;
  int HOME_ALPHA;
  int HOME_THRESHOLD;
  int TOON_PERCENT;
  int TOON_SOURCE_TEXTURE;
  int TOON_UP_OFFSET;
  int TOON_DOWN_OFFSET;
  int ROLE_DARK_COLOR;
  int ROLE_DARK_CONTRAST;

  static void Bind(Reflect::ClassBuilder<ShaderParms>& b);

 private:
  ShaderParms();
};

}  // namespace Game::Runtime
