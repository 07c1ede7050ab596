/*
 * Registers the effect description with reflection: two fields, a default constructor and one
 * taking the asset name.
 */
#include "game/battle/EffectData.h"

namespace Game::Runtime {

void EffectData::Bind(Reflect::ClassBuilder<EffectData>& b) {
  b.Field("EffectAssetName", &EffectData::EffectAssetName)
      .Field("GroupName", &EffectData::GroupName)
      .Constructor<>()
      .Constructor<std::string>({"EffectAssetName"});
}

}  // namespace Game::Runtime
