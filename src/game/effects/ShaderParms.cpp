#include "game/effects/ShaderParms.h"

#include "engine/graphics/Shader.h"

namespace Game::Runtime {

namespace {
int Id(const char* name) { return Engine::Shader::PropertyToID(name); }
}  // namespace

ShaderParms::ShaderParms()
    : BLOOM_OFFSETS(Id("_offsets")),
      BLOOM_TEX(Id("_BlurTex")),
      MOVIE_BORDER_MIN(Id("_Min")),
      MOVIE_BORDER_MAX(Id("_Max")),
      MOVIE_BORDER_CENTER(Id("_Center")),
      BLOOM_STRENGTH(Id("_Strength")),
      TOON_MAPPING_INTENSITY(Id("_Intensity")),
      TOON_MAPPING_AVGINTENSITY(Id("_AverageIntensity")),
      DARK_POWER(Id("_DarkPower")),
      DARK_BLEND_TEX(Id("_BlendTex")),
      BLOOM_MIX(Id("_Mix")),
      OUT_LINE_COLOR(Id("_OutLineColor")),
      HOME_ALPHA(Id("_Alpha")),
      HOME_THRESHOLD(Id("_Threshold")),
      TOON_PERCENT(Id("_Percent")),
      TOON_SOURCE_TEXTURE(Id("_SourceTex")),
      TOON_UP_OFFSET(Id("_UpOffset")),
      TOON_DOWN_OFFSET(Id("_DownOffset")),
      ROLE_DARK_COLOR(Id("_MainColor")),
      ROLE_DARK_CONTRAST(Id("_Contrast")) {}

const ShaderParms& ShaderParms::Get() {
  static const ShaderParms table;
  return table;
}

void ShaderParms::Bind(Reflect::ClassBuilder<ShaderParms>& b) {
  b.StaticProperty("BLOOM_OFFSETS", +[] { return Get().BLOOM_OFFSETS; });
  b.StaticProperty("BLOOM_TEX", +[] { return Get().BLOOM_TEX; });
  b.StaticProperty("MOVIE_BORDER_MIN", +[] { return Get().MOVIE_BORDER_MIN; });
  b.StaticProperty("MOVIE_BORDER_MAX", +[] { return Get().MOVIE_BORDER_MAX; });
  b.StaticProperty("MOVIE_BORDER_CENTER", +[] { return Get().MOVIE_BORDER_CENTER; });
  b.StaticProperty("BLOOM_STRENGTH", +[] { return Get().BLOOM_STRENGTH; });
  b.StaticProperty("TOON_MAPPING_INTENSITY", +[] { return Get().TOON_MAPPING_INTENSITY; });
  b.StaticProperty("TOON_MAPPING_AVGINTENSITY", +[] { return Get().TOON_MAPPING_AVGINTENSITY; });
  b.StaticProperty("DARK_POWER", +[] { return Get().DARK_POWER; });
  b.StaticProperty("DARK_BLEND_TEX", +[] { return Get().DARK_BLEND_TEX; });
  b.StaticProperty("BLOOM_MIX", +[] { return Get().BLOOM_MIX; });
  b.StaticProperty("OUT_LINE_COLOR", +[] { return Get().OUT_LINE_COLOR; });
  b.StaticProperty("HOME_ALPHA", +[] { return Get().HOME_ALPHA; });
  b.StaticProperty("HOME_THRESHOLD", +[] { return Get().HOME_THRESHOLD; });
  b.StaticProperty("TOON_PERCENT", +[] { return Get().TOON_PERCENT; });
  b.StaticProperty("TOON_SOURCE_TEXTURE", +[] { return Get().TOON_SOURCE_TEXTURE; });
  b.StaticProperty("TOON_UP_OFFSET", +[] { return Get().TOON_UP_OFFSET; });
  b.StaticProperty("TOON_DOWN_OFFSET", +[] { return Get().TOON_DOWN_OFFSET; });
  b.StaticProperty("ROLE_DARK_COLOR", +[] { return Get().ROLE_DARK_COLOR; });
  b.StaticProperty("ROLE_DARK_CONTRAST", +[] { return Get().ROLE_DARK_CONTRAST; });
}

}  // namespace Game::Runtime
