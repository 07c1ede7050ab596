/*
 * Resolves shader property names to integer ids in a single immutable table and exposes every id
 * to scripts. The private constructor does the lookups, Get owns the one instance, and the getters
 * registered by Bind read through Get. Registering the class therefore looks nothing up; the first
 * read of an id, from C++ or a script, builds the whole table.
 */
#include "game/effects/ShaderParms.h"

#include "engine/graphics/Shader.h"

namespace Game::Runtime {

namespace {
int PropertyId(const char* name) { return Engine::Shader::PropertyToID(name); }
}  // namespace

// The strings must match the names declared in the shaders, and a field's name need not resemble
// its string: ROLE_DARK_COLOR holds the id of "_MainColor". A new entry needs a field, an
// initialiser here and a line in Bind; without the initialiser it compiles but holds 0 in the
// static table.
ShaderParms::ShaderParms()
    : BLOOM_OFFSETS(PropertyId("_offsets")),
      BLOOM_TEX(PropertyId("_BlurTex")),
      MOVIE_BORDER_MIN(PropertyId("_Min")),
      MOVIE_BORDER_MAX(PropertyId("_Max")),
      MOVIE_BORDER_CENTER(PropertyId("_Center")),
      BLOOM_STRENGTH(PropertyId("_Strength")),
      TOON_MAPPING_INTENSITY(PropertyId("_Intensity")),
      TOON_MAPPING_AVGINTENSITY(PropertyId("_AverageIntensity")),
      DARK_POWER(PropertyId("_DarkPower")),
      DARK_BLEND_TEX(PropertyId("_BlendTex")),
      BLOOM_MIX(PropertyId("_Mix")),
      OUT_LINE_COLOR(PropertyId("_OutLineColor")),
      HOME_ALPHA(PropertyId("_Alpha")),
      HOME_THRESHOLD(PropertyId("_Threshold")),
      TOON_PERCENT(PropertyId("_Percent")),
      TOON_SOURCE_TEXTURE(PropertyId("_SourceTex")),
      TOON_UP_OFFSET(PropertyId("_UpOffset")),
      TOON_DOWN_OFFSET(PropertyId("_DownOffset")),
      ROLE_DARK_COLOR(PropertyId("_MainColor")),
      ROLE_DARK_CONTRAST(PropertyId("_Contrast")) {}

const ShaderParms& ShaderParms::Get() {
  // A function-local static is built on the first call, and C++ guarantees that concurrent first
  // calls build it once.
  static const ShaderParms table;
  return table;
}

void ShaderParms::Bind(Reflect::ClassBuilder<ShaderParms>& b) {
  // The unary plus turns a captureless lambda into a plain function pointer, so these getters
  // can't capture state and go through Get.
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
