/*
 * Registers the entity description with reflection; the four-argument constructor takes no id, so
 * objects built that way keep 0 until the field is set.
 */
#include "game/battle/EntityData.h"

namespace Game::Runtime {

void EntityData::Bind(Reflect::ClassBuilder<EntityData>& b) {
  b.Field("AssetName", &EntityData::AssetName)
      .Field("fn", &EntityData::fn)
      .Field("id", &EntityData::id)
      .Field("UserData", &EntityData::UserData)
      .Field("GroupName", &EntityData::GroupName)
      .Constructor<>()
      .Constructor<std::string, std::string, std::string, std::any>({"AssetName", "GroupName", "fn", "userData"});
}

}  // namespace Game::Runtime
